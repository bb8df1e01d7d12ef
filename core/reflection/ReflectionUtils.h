// Finds families of classes in the run-time type registry (all blueprint readers, all analytics
// trackers, all payment services...) and copies fields between objects by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/collections/Nullable.h"
#include "core/collections/Sequence.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::core::ReflectionUtils {

using reflect::TypeInfo;

// The concrete classes that T can hold (T itself when concrete), from every module or only T's
// own. Worked out again at every traversal.
template <class T>
Sequence<const TypeInfo*> GetAllDerivedTypes(bool sameAssembly = false) {
  return Sequence<const TypeInfo*>([sameAssembly] {
    return [](bool sameModule) -> Generator<const TypeInfo*> {
      for (const TypeInfo* type : reflect::GetAllDerivedTypes<T>(sameModule))
        co_yield type;
    }(sameAssembly);
  });
}

// The concrete types that at least one of `baseTypes` can hold, from the modules named exactly
// in `assemblyNames`.
Sequence<const TypeInfo*> GetAllDerivedTypes(std::vector<const TypeInfo*> baseTypes,
                                             std::vector<std::string> assemblyNames);

// The same, limited to types whose namespace starts with the text `nameSpace` (so "A.B" keeps
// "A.B.C" and "A.BC"); types without a namespace are dropped.
Sequence<const TypeInfo*> GetTypesInNamespace(std::vector<const TypeInfo*> baseTypes,
                                              std::vector<std::string> assemblyNames,
                                              std::string nameSpace);

// The concrete classes of T's own module that T can hold.
template <class T>
Sequence<const TypeInfo*> GetAllDriveType() {
  return GetAllDerivedTypes<T>(true);
}

// Every declared type of the module.
std::vector<const TypeInfo*> GetTypesSafely(std::string_view module);

namespace detail {
// Whether a field of type To can hold a value of a field of type From: the same type, or owning
// or plain pointers to a class and to one of its bases. Numbers are not widened.
template <class From, class To>
constexpr bool kCanHold = std::is_same_v<From, To> || (PointerLike<From> && PointerLike<To> &&
                                                       std::is_assignable_v<To&, const From&>);
}  // namespace detail

// For each field of `from`'s class: the first field of `to`'s class with the same name that can
// hold its type receives its value; every other field of `to` is left alone.
template <reflect::Reflected From, reflect::Reflected To>
void CopyTo(const From& from, To& to) {
  reflect::ForEachField<From>([&](const auto& source) {
    using SourceType = typename std::remove_cvref_t<decltype(source)>::Type;
    bool copied = false;
    reflect::ForEachField<To>([&](const auto& target) {
      using TargetType = typename std::remove_cvref_t<decltype(target)>::Type;
      if (copied || target.name != source.name)
        return;
      if constexpr (detail::kCanHold<SourceType, TargetType>) {
        to.*(target.pointer) = from.*(source.pointer);
        copied = true;
      }
    });
  });
}

}  // namespace zorrel::core::ReflectionUtils
