// Reading class attributes of an object's run-time class (the blueprint-reader name of a table,
// the screen and popup options of a presenter) and testing generic ancestry (popup presenters
// from screen presenters).
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/reflect/Reflect.h"

namespace zorrel::core::TypeExtension {

// The attribute of kind A on the instance's run-time class, or on the nearest base class that
// has one; null when none does. Two of kind A on one class is an error.
template <class A, class T>
const A* GetCustomAttribute(const T& instance) {
  const reflect::TypeInfo* type = reflect::Registry::Find(typeid(instance));
  if constexpr (reflect::Reflected<T>) {
    if (type == nullptr)
      type = &reflect::TypeOf<T>();
  }
  for (; type != nullptr; type = type->Base()) {
    const A* found = nullptr;
    for (const auto& entry : type->Attributes().Entries()) {
      if (entry.type != typeid(A))
        continue;
      if (found != nullptr) {
        throw std::logic_error("Multiple custom attributes of the same type found on " +
                               std::string(type->FullName()));
      }
      found = static_cast<const A*>(entry.value);
    }
    if (found != nullptr)
      return found;
  }
  return nullptr;
}

// True when `toCheck` or one of its declared base classes is `baseType`.
bool IsSubclassOfRawGeneric(const reflect::TypeInfo& toCheck, const reflect::TypeInfo& baseType);

namespace detail {
template <template <class...> class Generic>
struct InstanceProbe {
  template <class... Args>
  static std::true_type Test(const volatile Generic<Args...>*);
  static std::false_type Test(...);
};
}  // namespace detail

// True when T is, or derives from, some instance of the class template Generic (a class derived
// from Base<int> against Base).
template <template <class...> class Generic, class T>
constexpr bool IsSubclassOfRawGeneric() {
  return decltype(detail::InstanceProbe<Generic>::Test(static_cast<T*>(nullptr)))::value;
}

}  // namespace zorrel::core::TypeExtension
