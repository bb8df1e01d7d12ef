// One declaration per class gives the type registry everything it knows of the class: names,
// base, interfaces, abstract flag, fields in declared order and attributes. Saved records,
// blueprint tables, scene fields and container bindings all read that one declaration.
//
//   struct ItemRecord { std::string ItemType; int Level = 0; std::vector<Cost> Costs; };
//   ZORREL_REFLECT(ItemRecord, ItemType, Level, Costs)
//
//   ZORREL_REFLECT_CLASS(SkinRecord,
//                        (reflect::Base<ItemRecord>, reflect::Interfaces<IPurchasable>,
//                         reflect::CsvHeaderKeyAttribute{"Id"}),
//                        Id, (Effect, reflect::NestedBlueprintAttribute{}),
//                        (Cache, reflect::NotSaved{}))
//
//   enum class CurrencyType { Coins, Gems };
//   ZORREL_REFLECT_ENUM(CurrencyType, Coins, Gems)
//
// The declaration sits at namespace scope in the class's own namespace, right after the class.
// Fields are public data members, each a name or, with attributes, "(name, attribute...)".
// Class options are reflect::Base<B>, reflect::Interfaces<I...> and reflect::Abstract; any other
// value is a class attribute. A class used where a declaration is needed without one is a
// compile error, and so is a field whose type has no description (see ValueType.h) unless it is
// NotSaved. The saved name comes from the namespace, so a declared class never lives in an
// anonymous namespace. The run-time registry knows a class once a linked translation unit
// includes its declaration.
#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/reflect/Attributes.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeName.h"
#include "platform/reflect/ValueType.h"
#include "platform/reflect/detail/ForEach.h"

namespace zorrel::reflect {

template <class B>
struct BaseOption {
  using Type = B;
};
template <class... I>
struct InterfacesOption {};
struct AbstractOption {};

template <class B>
inline constexpr BaseOption<B> Base{};
template <class... I>
inline constexpr InterfacesOption<I...> Interfaces{};
inline constexpr AbstractOption Abstract{};

// A declared field as the compiler sees it: iterate them with ForEachField.
template <class C, class F, auto Ptr, class... Attrs>
struct FieldDecl {
  using Class = C;
  using Type = F;
  static constexpr auto pointer = Ptr;
  std::string_view name;
  std::tuple<Attrs...> attributes;

  template <class A>
  static constexpr bool Has() {
    return (std::is_same_v<A, Attrs> || ...);
  }
  template <class A>
  const A& Attribute() const {
    return std::get<A>(attributes);
  }
};

namespace detail {

template <class T>
struct IsBaseOption : std::false_type {};
template <class B>
struct IsBaseOption<BaseOption<B>> : std::true_type {};
template <class T>
struct IsInterfacesOption : std::false_type {};
template <class... I>
struct IsInterfacesOption<InterfacesOption<I...>> : std::true_type {};
template <class T>
inline constexpr bool IsOption =
    IsBaseOption<T>::value || IsInterfacesOption<T>::value || std::is_same_v<T, AbstractOption>;

template <class... T>
struct TypeList {};

template <class Base, class InterfaceList, bool Abstract, class AttrTuple>
struct ClassOptions;
template <class Base, class... I, bool Abstract, class... A>
struct ClassOptions<Base, TypeList<I...>, Abstract, std::tuple<A...>> {
  using BaseType = Base;  // void when none
  using Interfaces = TypeList<I...>;
  static constexpr bool abstract = Abstract;
  std::tuple<A...> attributes;
};

// Folds the option values into one ClassOptions: options shape the type, the rest are kept.
template <class Base = void, class Ifaces = TypeList<>, bool Abs = false, class... A>
constexpr auto FoldOptions(std::tuple<A...> attributes) {
  return ClassOptions<Base, Ifaces, Abs, std::tuple<A...>>{std::move(attributes)};
}
template <class Base = void, class Ifaces = TypeList<>, bool Abs = false, class... A, class X,
          class... Rest>
constexpr auto FoldOptions(std::tuple<A...> attributes, X x, Rest... rest) {
  if constexpr (IsBaseOption<X>::value) {
    static_assert(std::is_void_v<Base>, "a class has one base");
    return FoldOptions<typename X::Type, Ifaces, Abs>(std::move(attributes), rest...);
  } else if constexpr (IsInterfacesOption<X>::value) {
    return []<class... I>(InterfacesOption<I...>, auto attrs, auto... more) {
      return FoldOptions<Base, TypeList<I...>, Abs>(std::move(attrs), more...);
    }(x, std::move(attributes), rest...);
  } else if constexpr (std::is_same_v<X, AbstractOption>) {
    return FoldOptions<Base, Ifaces, true>(std::move(attributes), rest...);
  } else {
    return FoldOptions<Base, Ifaces, Abs>(
        std::tuple_cat(std::move(attributes), std::tuple<X>(std::move(x))), rest...);
  }
}
template <class... X>
auto MakeOptions(X... options) {
  return FoldOptions(std::tuple<>{}, std::move(options)...);
}

template <class C, class Options, class... Fields>
struct ClassDecl {
  using Class = C;
  using BaseType = typename Options::BaseType;
  Options options;
  std::tuple<Fields...> fields;
  AttributeList classAttributes;
  std::vector<AttributeList> fieldAttributes;
};

template <class M>
struct MemberTraits;
template <class C, class F>
struct MemberTraits<F C::*> {
  using Class = C;
  using Type = F;
};

template <auto Ptr, class... Attrs>
auto MakeField(std::string_view name, Attrs... attributes) {
  using Traits = MemberTraits<decltype(Ptr)>;
  return FieldDecl<typename Traits::Class, typename Traits::Type, Ptr, Attrs...>{
      name, std::tuple<Attrs...>(std::move(attributes)...)};
}

template <class Tuple>
AttributeList ListAttributes(const Tuple& tuple) {
  std::vector<AttributeList::Entry> entries;
  std::apply([&](const auto&... a) { (entries.push_back({typeid(a), &a}), ...); }, tuple);
  return AttributeList(std::move(entries));
}

template <class C, class Options, class... Fields>
auto MakeDecl(Options options, Fields... fields) {
  static_assert(std::is_class_v<C>, "only classes are declared with ZORREL_REFLECT");
  if constexpr (!std::is_void_v<typename Options::BaseType>) {
    static_assert(std::is_base_of_v<typename Options::BaseType, C>,
                  "the declared base is not a base class of this class");
  }
  []<class... I>(TypeList<I...>) {
    static_assert((std::is_base_of_v<I, C> && ...),
                  "a declared interface is not a base of this class");
  }(typename Options::Interfaces{});
  ClassDecl<C, Options, Fields...> decl{std::move(options), {std::move(fields)...}, {}, {}};
  return decl;
}

// The declaration of T, held for the whole run (attributes point into it).
template <class T>
const auto& DeclOf() {
  static auto decl = zorrel_reflect_decl(Tag<T>{});
  // The run-time lists point into the declaration itself, so they are made once it has its place.
  [[maybe_unused]] static const bool listed = [] {
    decl.classAttributes = ListAttributes(decl.options.attributes);
    std::apply(
        [](const auto&... field) {
          (decl.fieldAttributes.push_back(ListAttributes(field.attributes)), ...);
        },
        decl.fields);
    return true;
  }();
  return std::as_const(decl);
}

template <class T>
using DeclType = std::remove_cvref_t<decltype(DeclOf<T>())>;

// A declared class copies when each of its fields does (its own copy assignment is declared
// even when a field holds an owning pointer inside a container).
template <class T>
constexpr bool FieldsCopyable() {
  using D = DeclType<T>;
  constexpr bool own = []<class... F>(std::type_identity<std::tuple<F...>>) {
    return (Copyable<typename F::Type>::value && ...);
  }(std::type_identity<decltype(std::declval<D>().fields)>{});
  if constexpr (!std::is_void_v<typename D::BaseType>) {
    return own && FieldsCopyable<typename D::BaseType>();
  } else {
    return own;
  }
}
template <HasDeclaration T>
struct Copyable<T> : std::bool_constant<std::is_copy_assignable_v<T> && FieldsCopyable<T>()> {};

}  // namespace detail

template <class T>
concept Reflected = detail::HasDeclaration<T>;

// Compile-time names of a declared class.
template <Reflected T>
inline constexpr detail::TypeNames TypeNamesOf = zorrel_reflect_names(Tag<T>{});

// Calls fn(fieldDecl) for every field of T: own fields in declared order, then the base's.
template <Reflected T, class Fn>
void ForEachField(Fn&& fn) {
  const auto& decl = detail::DeclOf<T>();
  std::apply([&](const auto&... field) { (fn(field), ...); }, decl.fields);
  using B = typename detail::DeclType<T>::BaseType;
  if constexpr (!std::is_void_v<B>)
    ForEachField<B>(fn);
}

// Calls fn(fieldDecl, value) with a reference to each field of `object`, in ForEachField order.
template <Reflected T, class Fn>
void ForEachFieldOf(T& object, Fn&& fn) {
  ForEachField<T>([&](const auto& field) { fn(field, object.*(field.pointer)); });
}

}  // namespace zorrel::reflect

#include "platform/reflect/detail/Build.h"

#define ZORREL_DETAIL_FIELD(Class, x) \
  ZORREL_PP_CAT(ZORREL_DETAIL_FIELD_, ZORREL_PP_IS_PAREN(x))(Class, x)
#define ZORREL_DETAIL_FIELD_0(Class, x) , ::zorrel::reflect::detail::MakeField<&Class::x>(#x)
#define ZORREL_DETAIL_FIELD_1(Class, x) ZORREL_DETAIL_FIELD_ATTR(Class, ZORREL_PP_UNPAREN x)
#define ZORREL_DETAIL_FIELD_ATTR(Class, ...) \
  ZORREL_PP_EXPAND(ZORREL_DETAIL_FIELD_ATTR_I(Class, __VA_ARGS__))
#define ZORREL_DETAIL_FIELD_ATTR_I(Class, name, ...) \
  , ::zorrel::reflect::detail::MakeField<&Class::name>(#name, __VA_ARGS__)

#define ZORREL_REFLECT_CLASS(Class, Options, ...)                                                \
  [[maybe_unused]] constexpr ::zorrel::reflect::detail::TypeNames zorrel_reflect_names(          \
      ::zorrel::reflect::Tag<Class>) {                                                           \
    return ::zorrel::reflect::detail::MakeTypeNames(__PRETTY_FUNCTION__, "zorrel_reflect_names", \
                                                    #Class);                                     \
  }                                                                                              \
  [[maybe_unused]] inline auto zorrel_reflect_decl(::zorrel::reflect::Tag<Class>) {              \
    return ::zorrel::reflect::detail::MakeDecl<Class>(                                           \
        ::zorrel::reflect::detail::MakeOptions Options __VA_OPT__(                               \
            ZORREL_PP_FOR_EACH(ZORREL_DETAIL_FIELD, Class, __VA_ARGS__)));                       \
  }                                                                                              \
  [[maybe_unused]] inline const bool zorrel_reflect_registered_##Class =                         \
      ::zorrel::reflect::detail::Register<Class>();

// A class without options: ZORREL_REFLECT(ItemRecord, ItemType, Level).
#define ZORREL_REFLECT(Class, ...) ZORREL_REFLECT_CLASS(Class, () __VA_OPT__(, ) __VA_ARGS__)

// An enumeration's names: ZORREL_REFLECT_ENUM(CurrencyType, Coins, Gems).
#define ZORREL_DETAIL_ENUM_ENTRY(Enum, x) \
  ::zorrel::reflect::EnumInfo::Entry{#x, static_cast<std::int64_t>(Enum::x)},
#define ZORREL_REFLECT_ENUM(Enum, ...)                                             \
  [[maybe_unused]] inline const ::zorrel::reflect::EnumInfo& zorrel_reflect_enum(  \
      ::zorrel::reflect::Tag<Enum>) {                                              \
    static const ::zorrel::reflect::EnumInfo info{                                 \
        #Enum, {ZORREL_PP_FOR_EACH(ZORREL_DETAIL_ENUM_ENTRY, Enum, __VA_ARGS__)}}; \
    return info;                                                                   \
  }
