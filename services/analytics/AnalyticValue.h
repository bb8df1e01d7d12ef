// The values that analytics carries: user properties, event parameters and the changes sent
// with each dispatch. A value is none, a bool, a number or a text; a list of them keeps the order
// in which its names were first set, which is the order the services receive them in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zorrel::services {

using AnalyticValue =
    std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string>;

// The JSON text of a value: a text with its quotes, true or false, a number with ".", null.
std::string ToJsonText(const AnalyticValue& value);
// Numbers with "." whatever the device's locale, bools as True or False; none gives none.
bool ToDisplayText(const AnalyticValue& value, std::string& text);

// Named values in the order their names were first set. Clearing keeps the storage of the
// entries, so a list that is refilled for every event stops allocating once warm.
class AnalyticParams {
 public:
  using Entry = std::pair<std::string, AnalyticValue>;

  AnalyticParams() = default;
  AnalyticParams(std::initializer_list<Entry> entries);

  // Stores `value` under `key`: in place when the key is held, else at the end.
  void Set(std::string_view key, AnalyticValue value);
  // Adds `key` at the end unless it is held already; false when it was.
  bool Add(std::string_view key, AnalyticValue value);
  const AnalyticValue* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void clear() { count_ = 0; }
  const Entry* begin() const { return entries_.data(); }
  const Entry* end() const { return entries_.data() + count_; }
  const Entry& operator[](std::size_t index) const { return entries_[index]; }

  // The JSON object text of the entries, in order; the values of `masked` keys are written
  // as "***".
  std::string ToJson(std::initializer_list<std::string_view> masked = {}) const;

  friend bool operator==(const AnalyticParams& a, const AnalyticParams& b);

 private:
  Entry& Append(std::string_view key);

  std::vector<Entry> entries_;
  std::size_t count_ = 0;
};

}  // namespace zorrel::services
