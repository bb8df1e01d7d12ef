// Text helpers of the framework. ToSnakeCase makes every analytics name: event names from event
// record type names, tracker names, and user-property keys, so its rule fixes what the analytics
// services receive.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zorrel::core::StringExtension {

// Every upper-case letter after the first character gets an "_" before it, then the whole text
// is lower-cased by fixed Unicode rules (never the device's locale): "MoneyCollected" gives
// "money_collected", "URL" gives "u_r_l", "A_B" gives "a__b". Text that is not valid UTF-8 keeps
// its stray bytes as they are.
std::string ToSnakeCase(std::string_view str);

// The compact JSON text of any value the JSON serializer can write.
template <class T>
std::string ToJson(const T& value) {
  return nlohmann::json(value).dump();
}

}  // namespace zorrel::core::StringExtension
