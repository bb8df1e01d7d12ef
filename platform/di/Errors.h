// What the container reports when the game's wiring is wrong. Each message names the types
// involved, so the developer knows which binding to add or which dependency to break.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace zorrel::di {

// A readable name of a type for messages (never stored anywhere).
std::string TypeName(std::type_index type);
template <class T>
std::string TypeName() {
  return TypeName(std::type_index(typeid(T)));
}

class InjectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Nothing is bound for what was asked, here or in a parent context.
class ResolveError : public InjectionError {
 public:
  using InjectionError::InjectionError;
};

// Building an object needs, through its dependencies, the object itself.
class CycleError : public InjectionError {
 public:
  using InjectionError::InjectionError;
};

// A binding that cannot stand: a type bound twice, a binding without a source.
class BindingError : public InjectionError {
 public:
  using InjectionError::InjectionError;
};

// A signal fired or subscribed to without being declared, or declared twice.
class SignalError : public InjectionError {
 public:
  using InjectionError::InjectionError;
};

}  // namespace zorrel::di
