/*
 * Writes analytics values as JSON or display text and keeps lists of named values in order. A list
 * searches its entries from the front by key, and count_ marks how many are live; entries beyond
 * it are leftovers that Append fills again. Set and Add both use Append for a new key and differ
 * only when the key is already held.
 */
#include "services/analytics/AnalyticValue.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace zorrel::services {

namespace {

nlohmann::json ToJsonValue(const AnalyticValue& value) {
  return std::visit(
      [](const auto& held) -> nlohmann::json {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else {
          // A float widens to double here: 0.1f is written as 0.10000000149011612, while
          // ToDisplayText gives 0.1.
          return held;
        }
      },
      value);
}

}  // namespace

std::string ToJsonText(const AnalyticValue& value) {
  // Invalid UTF-8 is written as the replacement character; the default handler would throw.
  return ToJsonValue(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool ToDisplayText(const AnalyticValue& value, std::string& text) {
  return std::visit(
      [&text](const auto& held) {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return false;
        } else if constexpr (std::is_same_v<T, bool>) {
          text = held ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string>) {
          text = held;
        } else {
          // fmt writes the shortest text that reads back as the same number, with "."
          text = fmt::format("{}", held);
        }
        return true;
      },
      value);
}

// A repeated name keeps its first place and takes its last value: a=1, b=2, a=3 gives a=3, b=2.
AnalyticParams::AnalyticParams(std::initializer_list<Entry> entries) {
  for (const Entry& entry : entries)
    Set(entry.first, entry.second);
}

AnalyticParams::Entry& AnalyticParams::Append(std::string_view key) {
  if (count_ == entries_.size())
    entries_.emplace_back();
  // A reused entry still holds its old value, so callers must assign second at once.
  Entry& entry = entries_[count_++];
  entry.first.assign(key);
  return entry;
}

void AnalyticParams::Set(std::string_view key, AnalyticValue value) {
  for (std::size_t i = 0; i < count_; ++i) {
    if (entries_[i].first == key) {
      entries_[i].second = std::move(value);
      return;
    }
  }
  Append(key).second = std::move(value);
}

bool AnalyticParams::Add(std::string_view key, AnalyticValue value) {
  if (Contains(key))
    return false;
  Append(key).second = std::move(value);
  return true;
}

// The pointer goes stale when a later append makes the vector grow.
const AnalyticValue* AnalyticParams::Find(std::string_view key) const {
  for (std::size_t i = 0; i < count_; ++i) {
    if (entries_[i].first == key)
      return &entries_[i].second;
  }
  return nullptr;
}

std::string AnalyticParams::ToJson(std::initializer_list<std::string_view> masked) const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const Entry& entry : *this) {
    const bool hide = std::find(masked.begin(), masked.end(), entry.first) != masked.end();
    json[entry.first] =
        hide ? nlohmann::ordered_json("***") : nlohmann::ordered_json(ToJsonValue(entry.second));
  }
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Order counts, and so does the held type: int 1 and double 1.0 differ.
bool operator==(const AnalyticParams& a, const AnalyticParams& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace zorrel::services
