// What "null" means for the collection helpers: an empty pointer (raw or smart) or an empty
// optional. Every other element type can never be null, so a null test on it always passes.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>

namespace zorrel::core {

// A raw or smart pointer: the helpers that work by identity look at what it points to.
template <class T>
concept PointerLike = std::is_pointer_v<T> || requires(const T& p) {
  p.get();
  p.operator->();
};

template <class T>
constexpr bool IsNull(const T& value) {
  if constexpr (std::is_null_pointer_v<T>) {
    return true;
  } else if constexpr (std::is_pointer_v<T> || requires { value == nullptr; }) {
    return value == nullptr;
  } else if constexpr (requires { value.has_value(); }) {
    return !value.has_value();
  } else {
    return false;
  }
}

// A newly made default value; an owning pointer gets a new object of its own.
template <class T>
T NewDefault() {
  static_assert(!std::is_pointer_v<T>, "a raw pointer cannot own a new object");
  if constexpr (requires { typename T::element_type; }) {
    return T(new typename T::element_type());
  } else {
    return T{};
  }
}

}  // namespace zorrel::core
