// The text form of a value, as the helpers print keys and values: texts as they are, numbers with
// "." whatever the locale, a null pointer or empty optional as "" (callers that must tell null
// apart check first), and anything else through its ToString() or fmt formatter.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "core/collections/Nullable.h"

namespace zorrel::core {

template <class T>
std::string ToText(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_null_pointer_v<T>) {
    return {};
  } else if constexpr (requires { value.ToString(); }) {
    return value.ToString();
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (fmt::is_formattable<T>::value && !std::is_pointer_v<T>) {
    return fmt::format("{}", value);
  } else {
    if (IsNull(value))
      return {};
    return ToText(*value);
  }
}

}  // namespace zorrel::core
