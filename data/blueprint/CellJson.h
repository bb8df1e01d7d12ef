// JSON text in a cell: the form a cell takes when its type has no cell format of its own (a
// record class, a structure). Flags and numbers are read strictly: a number is no flag, a
// fraction is no integer.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "data/blueprint/CellType.h"

namespace zorrel::data::detail {

template <class T>
bool FromJsonValue(const nlohmann::json& json, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean())
      return false;
    value = json.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, char>) {
    if (json.is_number_unsigned()) {
      auto number = json.get<std::uint64_t>();
      if (number > std::uint64_t(std::numeric_limits<T>::max()))
        return false;
      value = T(number);
      return true;
    }
    if (!json.is_number_integer())
      return false;
    auto number = json.get<std::int64_t>();
    if (number < std::int64_t(std::numeric_limits<T>::min()))
      return false;
    if (number > 0 && std::uint64_t(number) > std::uint64_t(std::numeric_limits<T>::max())) {
      return false;
    }
    value = T(number);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number())
      return false;
    value = json.get<T>();
    return true;
  } else if constexpr (std::is_same_v<T, char>) {
    if (!json.is_string() || json.get_ref<const std::string&>().size() != 1)
      return false;
    value = json.get_ref<const std::string&>()[0];
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string())
      return false;
    value = json.get<std::string>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    if (!FromJsonValue(json, number))
      return false;
    value = T(number);
    return true;
  } else if constexpr (requires { json.get<T>(); }) {
    value = json.get<T>();
    return true;
  } else {
    return false;
  }
}

template <class T>
nlohmann::json ToJsonValue(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    return nlohmann::json(std::underlying_type_t<T>(value));
  } else if constexpr (std::is_same_v<T, char>) {
    return nlohmann::json(std::string(1, value));
  } else if constexpr (requires { nlohmann::json(value); }) {
    return nlohmann::json(value);
  } else {
    return nullptr;
  }
}

// False when the text is not JSON of T.
template <class T>
bool ReadCellJson(std::string_view text, T& value) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded())
    return false;
  try {
    return FromJsonValue(json, value);
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

template <class T>
std::string WriteCellJson(const T& value) {
  return ToJsonValue(value).dump();
}

}  // namespace zorrel::data::detail
