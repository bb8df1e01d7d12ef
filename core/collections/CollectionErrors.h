// The errors the collection helpers raise, in the kinds a caller can tell apart: a call that is
// not valid for the container's state, a key added twice, and a required argument left empty.
// Positions outside a container raise std::out_of_range.
#pragma once

#include <stdexcept>
#include <string>

namespace zorrel::core {

class InvalidOperationException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class DuplicateKeyException : public std::invalid_argument {
 public:
  explicit DuplicateKeyException(const std::string& key)
      : std::invalid_argument("An item with the same key has already been added. Key: " + key) {}
};

class ArgumentNullException : public std::invalid_argument {
 public:
  explicit ArgumentNullException(const std::string& paramName)
      : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
        paramName_(paramName) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

}  // namespace zorrel::core
