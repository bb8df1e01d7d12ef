// The run-time description of a member's C++ type: what kind of value it is and how to reach its
// parts without knowing the type. Saved-record JSON, scene fields and field copy walk these
// descriptions, so a class found only by name at run time reads and writes like a known one.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/reflect/DateTime.h"

namespace zorrel::reflect {

class TypeInfo;
struct EnumInfo;

template <class T>
struct Tag {};

enum class ValueKind {
  Bool,
  Int,       // any integer type except bool and char types: see size and isSigned
  Float,     // float (size 4) or double (size 8)
  String,    // std::string
  Enum,      // an enumeration: see size, isSigned and enumInfo
  DateTime,  // reflect::DateTime
  Optional,  // std::optional<element>
  Sequence,  // std::vector, std::deque or std::list of element
  Set,       // std::set or std::unordered_set of element
  Tuple,     // std::pair or std::tuple: see elements
  Map,       // std::map or std::unordered_map of key to element
  Pointer,   // std::unique_ptr or std::shared_ptr of element (owning; empty is "none")
  Object,    // a class with a reflect declaration: see object()
  // A type whose text form belongs to a converter registered under `family`; also a field left
  // out of saved records whose type has no description (then without a family).
  Custom,
};

struct ValueType;
using ValueTypeFn = const ValueType& (*)();
using TypeInfoFn = const TypeInfo& (*)();

// Erased operations on containers, optionals and pointers. `self` is the address of the value
// the descriptor describes.
struct ContainerOps {
  std::size_t (*size)(const void* self) = nullptr;
  void (*clear)(void* self) = nullptr;
  // Sequence and Set: calls visit(context, element) for each element in order.
  // Map: calls visitEntry(context, key, value) for each entry in the map's order.
  void (*forEach)(const void* self, void* context, void (*visit)(void*, const void*)) = nullptr;
  void (*forEachEntry)(const void* self, void* context,
                       void (*visit)(void*, const void*, const void*)) = nullptr;
  // Sequence: appends a default element and returns it.
  void* (*append)(void* self) = nullptr;
  // Map: the value under *key, a default one inserted under a copy of the key when absent.
  // Set: inserts a copy of *key and returns it; nullptr when present.
  void* (*insert)(void* self, const void* key) = nullptr;
  // Tuple: the address of element `index`.
  void* (*at)(void* self, std::size_t index) = nullptr;
  // Optional and Pointer: the held value (nullptr when none); emplace makes a default one.
  const void* (*get)(const void* self) = nullptr;
  void* (*emplace)(void* self) = nullptr;
  // Pointer: takes ownership of `value`, an object of the element type made by the registry.
  void (*adopt)(void* self, void* value) = nullptr;
  // Pointer to a declared class: the run-time class of the held object, with the object's
  // address as that class in *object; nullptr when empty or when the run-time class has no
  // declaration.
  const TypeInfo* (*runtimeType)(const void* self, const void** object) = nullptr;
};

struct ValueType {
  ValueType(ValueKind k, std::type_index i) : kind(k), id(i) {}

  ValueKind kind;
  std::type_index id;
  // Bytes of an Int, Float or Enum value; signedness of an Int or Enum.
  std::size_t size = 0;
  bool isSigned = false;
  // Map: the map keeps its keys sorted (std::map); an unordered one is written in key order.
  bool ordered = true;
  // Sequence, Set, Optional, Pointer: the element; Map: the mapped value.
  ValueTypeFn element = nullptr;
  // Tuple: the element types in order.
  std::vector<ValueTypeFn> elements;
  ValueTypeFn key = nullptr;
  TypeInfoFn object = nullptr;
  const EnumInfo* (*enumInfo)() = nullptr;  // nullptr when the enumeration has no declaration
  // Custom: the name the converters are registered under (one family for every T of Ref<T>).
  std::string_view family;
  ContainerOps ops;
  // Any value: a new default one (nullptr when T has no default constructor), its release, and
  // copying one over another (nullptr when T cannot be copied).
  void* (*create)() = nullptr;
  void (*destroy)(void* value) = nullptr;
  void (*assign)(void* target, const void* source) = nullptr;

  const TypeInfo& Object() const { return object(); }
  const ValueType& Element() const { return element(); }
  const ValueType& Key() const { return key(); }
};

namespace detail {
inline ValueType MakeValueType(ValueKind kind, const std::type_info& id, std::size_t size = 0,
                               bool isSigned = false) {
  ValueType type{kind, id};
  type.size = size;
  type.isSigned = isSigned;
  return type;
}
}  // namespace detail

// Describes T. Specialize it for a type whose text form a converter gives: derive from
// CustomValue<T> (with a family name for a template family). Reflected classes, enumerations and
// the standard types above are described already.
template <class T, class Enable = void>
struct ValueTraits;

template <class T>
const ValueType& ValueTypeOf();

template <class T>
concept Describable = requires {
  ValueTraits<std::remove_cv_t<T>>::Make();
};

namespace detail {
template <class T>
concept HasDeclaration = requires {
  zorrel_reflect_decl(Tag<T>{});
};
template <class T>
concept HasEnumDeclaration = requires {
  zorrel_reflect_enum(Tag<T>{});
};
template <class T>
const EnumInfo* EnumInfoOf();
template <class T>
const TypeInfo* RuntimeTypeOf(const T* value, const void** object);
}  // namespace detail

template <class T>
const TypeInfo& TypeOf();

// The description of a type that a converter writes. `family` names the converter for a whole
// template family; `argument` is the family's type argument that the converter may need (the
// component type of an object reference), given to it as the description's element.
template <class T>
struct CustomValue {
  static ValueType Make(std::string_view family = {}, ValueTypeFn argument = nullptr) {
    ValueType type = detail::MakeValueType(ValueKind::Custom, typeid(T));
    type.family = family;
    type.element = argument;
    return type;
  }
};

// The description of a wrapper whose text form is that of the value it holds (a reactive
// property, an observable field): Inner(wrapper) gives that value. Written and read as the
// inner value unless a converter is registered for the wrapper or its family.
template <class W, class T, T& (*Inner)(W&)>
struct WrapperValue {
  static ValueType Make(std::string_view family = {}) {
    ValueType type = CustomValue<W>::Make(family, &ValueTypeOf<T>);
    type.ops.get = [](const void* self) -> const void* {
      return &Inner(*static_cast<W*>(const_cast<void*>(self)));
    };
    type.ops.emplace = [](void* self) -> void* { return &Inner(*static_cast<W*>(self)); };
    return type;
  }
};

template <>
struct ValueTraits<bool> {
  static ValueType Make() {
    return detail::MakeValueType(ValueKind::Bool, typeid(bool), sizeof(bool));
  }
};

namespace detail {
// Integers other than bool and the character types (which are text, not numbers).
template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                  !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                  !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;
template <class T>
concept Float = std::is_floating_point_v<T> &&(sizeof(T) == 4 || sizeof(T) == 8);
template <class T>
concept Enumeration = std::is_enum_v<T>;
}  // namespace detail

template <detail::Integer T>
struct ValueTraits<T> {
  static ValueType Make() {
    return detail::MakeValueType(ValueKind::Int, typeid(T), sizeof(T), std::is_signed_v<T>);
  }
};

template <detail::Float T>
struct ValueTraits<T> {
  static ValueType Make() {
    return detail::MakeValueType(ValueKind::Float, typeid(T), sizeof(T), true);
  }
};

template <>
struct ValueTraits<std::string> {
  static ValueType Make() { return detail::MakeValueType(ValueKind::String, typeid(std::string)); }
};

template <>
struct ValueTraits<DateTime> {
  static ValueType Make() { return detail::MakeValueType(ValueKind::DateTime, typeid(DateTime)); }
};

template <detail::Enumeration T>
struct ValueTraits<T> {
  static ValueType Make() {
    using U = std::underlying_type_t<T>;
    ValueType type =
        detail::MakeValueType(ValueKind::Enum, typeid(T), sizeof(T), std::is_signed_v<U>);
    type.enumInfo = &detail::EnumInfoOf<T>;
    return type;
  }
};

template <detail::HasDeclaration T>
struct ValueTraits<T> {
  static ValueType Make() {
    ValueType type = detail::MakeValueType(ValueKind::Object, typeid(T));
    type.object = &TypeOf<T>;
    return type;
  }
};

template <Describable T>
struct ValueTraits<std::optional<T>> {
  using O = std::optional<T>;
  static ValueType Make() {
    ValueType type = detail::MakeValueType(ValueKind::Optional, typeid(O));
    type.element = &ValueTypeOf<T>;
    type.ops.get = [](const void* self) -> const void* {
      auto& o = *static_cast<const O*>(self);
      return o ? &*o : nullptr;
    };
    type.ops.emplace = [](void* self) -> void* { return &static_cast<O*>(self)->emplace(); };
    type.ops.clear = [](void* self) { static_cast<O*>(self)->reset(); };
    return type;
  }
};

namespace detail {
template <class C>
struct SequenceTraits {
  using E = typename C::value_type;
  static ValueType Make() {
    ValueType type = detail::MakeValueType(ValueKind::Sequence, typeid(C));
    type.element = &ValueTypeOf<E>;
    type.ops.size = [](const void* self) { return static_cast<const C*>(self)->size(); };
    type.ops.clear = [](void* self) { static_cast<C*>(self)->clear(); };
    type.ops.forEach = [](const void* self, void* context, void (*visit)(void*, const void*)) {
      for (const auto& element : *static_cast<const C*>(self))
        visit(context, &element);
    };
    type.ops.append = [](void* self) -> void* { return &static_cast<C*>(self)->emplace_back(); };
    return type;
  }
};

template <class M, bool Ordered>
struct MapTraits {
  using K = typename M::key_type;
  using V = typename M::mapped_type;
  static ValueType Make() {
    ValueType type = detail::MakeValueType(ValueKind::Map, typeid(M));
    type.ordered = Ordered;
    type.key = &ValueTypeOf<K>;
    type.element = &ValueTypeOf<V>;
    type.ops.size = [](const void* self) { return static_cast<const M*>(self)->size(); };
    type.ops.clear = [](void* self) { static_cast<M*>(self)->clear(); };
    type.ops.forEachEntry = [](const void* self, void* context,
                               void (*visit)(void*, const void*, const void*)) {
      for (const auto& [k, v] : *static_cast<const M*>(self))
        visit(context, &k, &v);
    };
    type.ops.insert = [](void* self, const void* key) -> void* {
      return &static_cast<M*>(self)->try_emplace(*static_cast<const K*>(key)).first->second;
    };
    return type;
  }
};

template <class S, bool Ordered>
struct SetTraits {
  using E = typename S::value_type;
  static ValueType Make() {
    ValueType type = detail::MakeValueType(ValueKind::Set, typeid(S));
    type.ordered = Ordered;
    type.element = &ValueTypeOf<E>;
    type.ops.size = [](const void* self) { return static_cast<const S*>(self)->size(); };
    type.ops.clear = [](void* self) { static_cast<S*>(self)->clear(); };
    type.ops.forEach = [](const void* self, void* context, void (*visit)(void*, const void*)) {
      for (const auto& element : *static_cast<const S*>(self))
        visit(context, &element);
    };
    type.ops.insert = [](void* self, const void* element) -> void* {
      auto [it, added] = static_cast<S*>(self)->insert(*static_cast<const E*>(element));
      return added ? const_cast<E*>(&*it) : nullptr;
    };
    return type;
  }
};

template <class T>
struct TupleTraits {
  static ValueType Make() {
    ValueType type = detail::MakeValueType(ValueKind::Tuple, typeid(T));
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (type.elements.push_back(&ValueTypeOf<std::tuple_element_t<I, T>>), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<T>>{});
    type.ops.size = [](const void*) { return std::tuple_size_v<T>; };
    type.ops.at = [](void* self, std::size_t index) -> void* {
      void* found = nullptr;
      [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((index == I ? (found = &std::get<I>(*static_cast<T*>(self)), 0) : 0), ...);
      }
      (std::make_index_sequence<std::tuple_size_v<T>>{});
      return found;
    };
    return type;
  }
};

template <class P, class T>
struct PointerTraits {
  static_assert(!std::is_polymorphic_v<T> || std::has_virtual_destructor_v<T>,
                "a polymorphic class held by an owning pointer needs a virtual destructor");
  static ValueType Make() {
    ValueType type = detail::MakeValueType(ValueKind::Pointer, typeid(P));
    type.element = &ValueTypeOf<T>;
    type.ops.get = [](const void* self) -> const void* {
      return static_cast<const P*>(self)->get();
    };
    type.ops.clear = [](void* self) { static_cast<P*>(self)->reset(); };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      type.ops.emplace = [](void* self) -> void* {
        // A pointer to const data (a shared asset) is filled in once, right after it is made.
        *static_cast<P*>(self) = P(new T());
        return const_cast<std::remove_const_t<T>*>(static_cast<P*>(self)->get());
      };
    }
    type.ops.adopt = [](void* self, void* value) {
      *static_cast<P*>(self) = P(static_cast<T*>(value));
    };
    type.ops.runtimeType = [](const void* self, const void** object) -> const TypeInfo* {
      return RuntimeTypeOf<std::remove_const_t<T>>(static_cast<const P*>(self)->get(), object);
    };
    return type;
  }
};
}  // namespace detail

// Describes a container of one's own as a sequence (it needs value_type, size, clear, begin,
// end and emplace_back) or as a map (key_type, mapped_type, size, clear, begin, end and
// try_emplace).
template <class C>
struct SequenceValue : detail::SequenceTraits<C> {};
template <class M, bool Ordered = true>
struct MapValue : detail::MapTraits<M, Ordered> {};

template <Describable T, class A>
struct ValueTraits<std::vector<T, A>> : detail::SequenceTraits<std::vector<T, A>> {};
template <Describable T, class A>
struct ValueTraits<std::deque<T, A>> : detail::SequenceTraits<std::deque<T, A>> {};
template <Describable T, class A>
struct ValueTraits<std::list<T, A>> : detail::SequenceTraits<std::list<T, A>> {};
template <Describable K, Describable V, class C, class A>
struct ValueTraits<std::map<K, V, C, A>> : detail::MapTraits<std::map<K, V, C, A>, true> {};
template <Describable K, Describable V, class H, class E, class A>
struct ValueTraits<std::unordered_map<K, V, H, E, A>>
    : detail::MapTraits<std::unordered_map<K, V, H, E, A>, false> {};
template <Describable T, class C, class A>
struct ValueTraits<std::set<T, C, A>> : detail::SetTraits<std::set<T, C, A>, true> {};
template <Describable T, class H, class E, class A>
struct ValueTraits<std::unordered_set<T, H, E, A>>
    : detail::SetTraits<std::unordered_set<T, H, E, A>, false> {};
template <Describable A, Describable B>
struct ValueTraits<std::pair<A, B>> : detail::TupleTraits<std::pair<A, B>> {};
template <Describable... T>
struct ValueTraits<std::tuple<T...>> : detail::TupleTraits<std::tuple<T...>> {};
template <Describable T>
struct ValueTraits<std::unique_ptr<T>> : detail::PointerTraits<std::unique_ptr<T>, T> {};
template <Describable T>
struct ValueTraits<std::shared_ptr<T>> : detail::PointerTraits<std::shared_ptr<T>, T> {};

namespace detail {
// Copy assignment that also holds for the elements: the standard containers declare theirs
// even when their elements (owning pointers) cannot be copied.
template <class T>
struct Copyable : std::bool_constant<std::is_copy_assignable_v<T>> {};
template <class T>
concept HasElements = requires {
  typename T::value_type;
};
template <HasElements T>
requires(!HasDeclaration<T>) struct Copyable<T>
    : std::bool_constant<std::is_copy_assignable_v<T> && Copyable<typename T::value_type>::value> {
};
template <>
struct Copyable<std::string> : std::true_type {};
template <class A, class B>
struct Copyable<std::pair<A, B>>
    : std::bool_constant<Copyable<std::remove_const_t<A>>::value && Copyable<B>::value> {};
template <class... T>
struct Copyable<std::tuple<T...>> : std::bool_constant<(Copyable<T>::value && ...)> {};
template <class T>
struct Copyable<std::optional<T>> : Copyable<T> {};

template <class T>
void AddValueOps(ValueType& type) {
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    type.create = []() -> void* { return new T(); };
  }
  if constexpr (std::is_destructible_v<T> && !std::is_abstract_v<T>) {
    type.destroy = [](void* value) { delete static_cast<T*>(value); };
  }
  if constexpr (Copyable<T>::value) {
    type.assign = [](void* target, const void* source) {
      *static_cast<T*>(target) = *static_cast<const T*>(source);
    };
  }
}
}  // namespace detail

template <class T>
const ValueType& ValueTypeOf() {
  static_assert(Describable<T>,
                "this type has no description: declare the class with ZORREL_REFLECT, or give it "
                "a ValueTraits specialization (a custom converter)");
  static const ValueType type = [] {
    ValueType made = ValueTraits<std::remove_cv_t<T>>::Make();
    detail::AddValueOps<std::remove_cv_t<T>>(made);
    return made;
  }();
  return type;
}

// The description of a field that is never saved and whose type has none: it can be reached,
// created and copied, and nothing else.
template <class T>
const ValueType& OpaqueValueTypeOf() {
  static const ValueType type = [] {
    ValueType made = detail::MakeValueType(ValueKind::Custom, typeid(T));
    detail::AddValueOps<T>(made);
    return made;
  }();
  return type;
}

}  // namespace zorrel::reflect
