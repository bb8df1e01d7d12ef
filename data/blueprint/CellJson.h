// JSON text in a cell: the form a cell takes when its type has no cell format of its own (a
// record class, a structure). Declared types read and write as saved records do, so a member
// held through a base class names its class with "$type", and only a declared class that fits
// is ever made. Flags and numbers are read strictly: a number is no flag, a fraction is no
// integer.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "data/blueprint/BlueprintErrors.h"
#include "data/blueprint/CellType.h"
#include "platform/serial/Json.h"

namespace zorrel::data::detail {

template <class T>
inline constexpr bool kScalarJson =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

template <class T>
bool FromScalarJson(const nlohmann::json& json, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean())
      return false;
    value = json.get<bool>();
  } else if constexpr (std::is_same_v<T, char>) {
    if (!json.is_string() || json.get_ref<const std::string&>().size() != 1)
      return false;
    value = json.get_ref<const std::string&>()[0];
  } else if constexpr (std::is_integral_v<T>) {
    if (json.is_number_unsigned()) {
      auto number = json.get<std::uint64_t>();
      if (number > std::uint64_t(std::numeric_limits<T>::max()))
        return false;
      value = T(number);
    } else {
      if (!json.is_number_integer())
        return false;
      auto number = json.get<std::int64_t>();
      if (number < std::int64_t(std::numeric_limits<T>::min()))
        return false;
      if (number > 0 && std::uint64_t(number) > std::uint64_t(std::numeric_limits<T>::max())) {
        return false;
      }
      value = T(number);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number())
      return false;
    value = json.get<T>();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    if (!FromScalarJson(json, number))
      return false;
    value = T(number);
  } else {
    if (!json.is_string())
      return false;
    value = json.get<std::string>();
  }
  return true;
}

// False when the text is not JSON of T.
template <class T>
bool ReadCellJson(std::string_view text, T& value) {
  try {
    if constexpr (kScalarJson<T>) {
      serial::CheckJsonDepth(text);
      return FromScalarJson(nlohmann::json::parse(text), value);
    } else if constexpr (reflect::Describable<T>) {
      serial::FromJson(serial::ParseJson(text), value);
      return true;
    } else {
      return false;  // a type without a declaration has no JSON form
    }
  } catch (const nlohmann::json::exception&) {
    return false;
  } catch (const serial::JsonError&) {
    return false;
  }
}

template <class T>
std::string WriteCellJson(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    return std::to_string(std::underlying_type_t<T>(value));
  } else if constexpr (std::is_same_v<T, char>) {
    return nlohmann::json(std::string(1, value)).dump();
  } else if constexpr (kScalarJson<T>) {
    return nlohmann::json(value).dump();
  } else if constexpr (reflect::Describable<T>) {
    return serial::DumpJson(serial::ToJson(value));
  } else {
    throw ConversionError("A " + CellTypeName<T>() +
                          " has no JSON form: declare it with ZORREL_REFLECT.");
  }
}

}  // namespace zorrel::data::detail
