// Builds the run-time TypeInfo of a declared class from its declaration. Included by Reflect.h.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/reflect/TypeInfo.h"

namespace zorrel::reflect {

namespace detail {
// Declared ahead because TypeOf calls it, while its definition needs TypeInfoBuilder, which itself
// uses TypeOf.
template <class T>
TypeInfo BuildTypeInfo();
}

// The TypeInfo is built on the first call and shared by every later one. Elsewhere in the builder
// only &TypeOf<X> is stored, never the result of a call, so building one type doesn't start
// building another. Calling TypeOf here for a related type could re-enter a static that is still
// being initialised, for example when two classes refer to each other.
template <class T>
const TypeInfo& TypeOf() {
  static_assert(detail::HasDeclaration<T>,
                "this class has no ZORREL_REFLECT declaration (or it is not visible here)");
  static const TypeInfo info = detail::BuildTypeInfo<T>();
  return info;
}

struct FieldInfoBuilder {
  // Owner is the class whose TypeInfo gets the field, and it may derive from the class that
  // declares the member. The address function therefore takes a pointer to a whole Owner, not to
  // its base part.
  template <class Owner, class F, auto Ptr>
  static FieldInfo Make(std::string_view name, TypeInfoFn declaring, const AttributeList* attrs) {
    FieldInfo field;
    field.name_ = name;
    if constexpr (Describable<F>) {
      field.type_ = &ValueTypeOf<F>;
    } else {
      // Reached only for NotSaved fields, since AddField rejects other types that have no
      // description.
      field.type_ = &OpaqueValueTypeOf<F>;
    }
    field.declaringType_ = declaring;
    field.address_ = [](void* object) -> void* { return &(static_cast<Owner*>(object)->*Ptr); };
    field.attributes_ = attrs;
    return field;
  }
};

struct TypeInfoBuilder {
  template <class T>
  static TypeInfo Build();

 private:
  template <class T, class Target>
  static void AddAncestor(TypeInfo& info) {
    // The same interface can be reached by several paths, such as through the base and again
    // directly; only the first path adds an entry.
    for (const auto& ancestor : info.ancestors_) {
      if (ancestor.type == &TypeOf<Target>)
        return;
    }
    // The cast goes through T* first because a base may not start at the object's own address.
    // Casting void* straight to Target* would skip that offset.
    info.ancestors_.push_back({&TypeOf<Target>, [](void* object) -> void* {
                                 return static_cast<Target*>(static_cast<T*>(object));
                               }});
  }
  // Adds Target and everything Target derives from or implements.
  template <class T, class Target>
  static void AddAncestors(TypeInfo& info) {
    AddAncestor<T, Target>(info);
    using D = detail::DeclType<Target>;
    // This and AddInterfaces call each other until a class has neither base nor interfaces, which
    // gives a depth-first order.
    if constexpr (!std::is_void_v<typename D::BaseType>) {
      AddAncestors<T, typename D::BaseType>(info);
    }
    AddInterfaces<T>(
        info, typename std::remove_cvref_t<decltype(std::declval<D>().options)>::Interfaces{});
  }
  template <class T, class... I>
  static void AddInterfaces(TypeInfo& info, detail::TypeList<I...>) {
    (AddAncestors<T, I>(info), ...);
  }
  template <class Owner, class T, class Field>
  static void AddField(TypeInfo& info, std::string_view name, const AttributeList* attributes) {
    using F = typename Field::Type;
    static_assert(Describable<F> || Field::template Has<NotSaved>(),
                  "this field's type has no description: declare its class with ZORREL_REFLECT, "
                  "give the type a ValueTraits specialization, or mark the field NotSaved");
    info.fields_.push_back(
        FieldInfoBuilder::Make<Owner, F, Field::pointer>(name, &TypeOf<T>, attributes));
  }
  // Adds T's own fields first, then walks up the base chain. Owner stays fixed while T changes, so
  // an inherited field reports the base as its declaring type but is still addressed from the
  // derived object.
  template <class Owner, class T>
  static void AddFields(TypeInfo& info) {
    const auto& decl = detail::DeclOf<T>();
    std::size_t index = 0;
    // The comma fold runs left to right, which keeps index in step with the field that each
    // attribute list belongs to.
    std::apply(
        [&](const auto&... field) {
          (AddField<Owner, T, std::remove_cvref_t<decltype(field)>>(info, field.name,
                                                                    &decl.fieldAttributes[index++]),
           ...);
        },
        decl.fields);
    using B = typename detail::DeclType<T>::BaseType;
    if constexpr (!std::is_void_v<B>)
      AddFields<Owner, B>(info);
  }
};

template <class T>
TypeInfo TypeInfoBuilder::Build() {
  constexpr const detail::TypeNames& names = TypeNamesOf<T>;
  static_assert(names.valid,
                "a reflected class needs a named namespace (its saved name comes from it) and a "
                "name shorter than the name buffer");
  using D = detail::DeclType<T>;
  using Options = std::remove_cvref_t<decltype(std::declval<D>().options)>;
  TypeInfo info;
  info.name_ = names.Name();
  info.namespace_ = names.Namespace();
  info.module_ = names.Module();
  info.fullName_ = names.FullName();
  info.typeName_ = names.AssemblyQualifiedName();
  info.id_ = typeid(T);
  info.abstract_ = Options::abstract || std::is_abstract_v<T>;
  info.polymorphic_ = std::is_polymorphic_v<T>;
  info.attributes_ = &detail::DeclOf<T>().classAttributes;
  if constexpr (!std::is_void_v<typename D::BaseType>) {
    info.base_ = &TypeOf<typename D::BaseType>;
  }
  // Holds just the interfaces named in T's own declaration; inherited ones appear among the
  // ancestors.
  [&]<class... I>(detail::TypeList<I...>) {
    (info.interfaces_.push_back(&TypeOf<I>), ...);
  }(typename Options::Interfaces{});
  // T is its own first ancestor, followed by the base chain and then the declared interfaces.
  AddAncestor<T, T>(info);
  if constexpr (!std::is_void_v<typename D::BaseType>)
    AddAncestors<T, typename D::BaseType>(info);
  AddInterfaces<T>(info, typename Options::Interfaces{});
  AddFields<T, T>(info);
  // Own fields lead the list, so this count marks where the inherited ones begin.
  info.ownFieldCount_ = std::tuple_size_v<decltype(std::declval<D>().fields)>;
  // The outer test keeps new T() from being compiled where it can't be; the inner one also refuses
  // a class that is merely declared abstract.
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    if (!info.abstract_)
      info.create_ = []() -> void* { return new T(); };
  }
  // An object seen through an abstract T is really of a derived class, so deleting it needs a
  // virtual destructor.
  if constexpr (!std::is_abstract_v<T> || std::has_virtual_destructor_v<T>) {
    info.destroy_ = [](void* object) { delete static_cast<T*>(object); };
  }
  return info;
}

namespace detail {

template <class T>
TypeInfo BuildTypeInfo() {
  return TypeInfoBuilder::Build<T>();
}

// Builds the TypeInfo at once if needed. The constant result lets a variable's initialiser make
// the call.
template <class T>
bool Register() {
  Registry::Add(TypeOf<T>());
  return true;
}

template <class T>
const EnumInfo* EnumInfoOf() {
  if constexpr (HasEnumDeclaration<T>) {
    return &zorrel_reflect_enum(Tag<T>{});
  } else {
    return nullptr;
  }
}

// Finds the type of the object actually pointed to, and sets *object to the address that type's
// functions expect. When T is undeclared or value is null, it returns null and leaves *object
// untouched.
template <class T>
const TypeInfo* RuntimeTypeOf(const T* value, const void** object) {
  if constexpr (HasDeclaration<T>) {
    if (value == nullptr)
      return nullptr;
    *object = value;
    if constexpr (std::is_polymorphic_v<T>) {
      // If T sits 16 bytes into a larger derived object, the address moves back 16 bytes to match
      // the derived type being looked up.
      if (typeid(*value) != typeid(T)) {
        // A class derived from T without a declaration of its own has no name to save it under.
        *object = dynamic_cast<const void*>(value);
        return Registry::Find(typeid(*value));
      }
    }
    return &TypeOf<T>();
  } else {
    return nullptr;
  }
}

}  // namespace detail
}  // namespace zorrel::reflect
