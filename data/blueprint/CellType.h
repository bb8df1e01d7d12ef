// The declared type of the member a cell fills, as the converters see it: its identity and the
// name that error messages show a designer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/collections/SmallSortedMap.h"
#include "data/blueprint/CellText.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::data {

namespace detail {
std::string DemangledName(std::type_index type);
}  // namespace detail

template <class T>
std::string CellTypeName() {
  if constexpr (reflect::Reflected<T>) {
    return std::string(reflect::TypeNamesOf<T>.AssemblyQualifiedName());
  } else if constexpr (std::is_same_v<T, bool>) {
    return "bool";
  } else if constexpr (std::is_same_v<T, char>) {
    return "char";
  } else if constexpr (std::is_same_v<T, int>) {
    return "int";
  } else if constexpr (std::is_same_v<T, float>) {
    return "float";
  } else if constexpr (std::is_same_v<T, double>) {
    return "double";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "std::string";
  } else if constexpr (std::is_same_v<T, cell::DateTime>) {
    return "DateTime";
  } else if constexpr (std::is_same_v<T, glm::vec2>) {
    return "glm::vec2";
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    return "glm::vec3";
  } else {
    return detail::DemangledName(typeid(T));
  }
}

// What a converter is told of the member it reads or writes.
struct CellType {
  std::type_index type;
  std::string qualifiedName;

  template <class T>
  static const CellType& Of() {
    static const CellType info{typeid(T), CellTypeName<T>()};
    return info;
  }
};

// The kinds of declared type that pick their converter by shape rather than by exact type.
namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class K, class V, std::size_t N>
struct IsMap<core::SmallSortedMap<K, V, N>> : std::true_type {};

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

template <class T>
struct IsTuple3 : std::false_type {};
template <class A, class B, class C>
struct IsTuple3<std::tuple<A, B, C>> : std::true_type {};

template <class T>
struct IsOwningPointer : std::false_type {};
template <class T>
struct IsOwningPointer<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsOwningPointer<std::shared_ptr<T>> : std::true_type {};

template <class T>
concept Enumerable = requires(const T& t) {
  t.begin();
  t.end();
};
}  // namespace detail

// Types whose empty cell reads as none through the JSON fallback: pointers, optionals and
// classes. Numbers, enumerations and flags need a value.
template <class T>
inline constexpr bool kEmptyReadsAsNone = !std::is_arithmetic_v<T> && !std::is_enum_v<T>;

}  // namespace zorrel::data
