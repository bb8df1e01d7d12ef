/*
 * Selects classes from the run-time registry by module, base class and namespace. The two filtered
 * searches share one generator and run lazily, each traversal walking the registry afresh, while
 * the per-module list is built at once.
 */
#include "core/reflection/ReflectionUtils.h"

#include <algorithm>

namespace zorrel::core {

namespace {

using reflect::TypeInfo;

bool Listed(const std::vector<std::string>& names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

bool HeldByAny(const TypeInfo& type, const std::vector<const TypeInfo*>& bases) {
  return std::ranges::any_of(bases,
                             [&](const TypeInfo* base) { return type.IsAssignableTo(*base); });
}

// The parameters are taken by value because the generator body runs after the call has returned,
// when references could be dangling. Empty `bases` or `modules` yield nothing.
Generator<const TypeInfo*> DerivedWalk(std::vector<const TypeInfo*> bases,
                                       std::vector<std::string> modules, std::string prefix,
                                       bool byNamespace) {
  for (const TypeInfo* type : reflect::Registry::All()) {
    if (type->IsAbstract() || !Listed(modules, type->Module()) || !HeldByAny(*type, bases))
      continue;
    // An empty prefix matches any text, even an empty namespace, so types without a namespace are
    // ruled out by their own test.
    if (byNamespace && (type->Namespace().empty() || !type->Namespace().starts_with(prefix))) {
      continue;
    }
    co_yield type;
  }
}

}  // namespace

Sequence<const TypeInfo*> ReflectionUtils::GetAllDerivedTypes(
    std::vector<const TypeInfo*> baseTypes, std::vector<std::string> assemblyNames) {
  return Sequence<const TypeInfo*>(
      [baseTypes = std::move(baseTypes), assemblyNames = std::move(assemblyNames)] {
        // The lambda keeps its lists and passes copies, so the sequence can be traversed more than
        // once.
        return DerivedWalk(baseTypes, assemblyNames, {}, false);
      });
}

Sequence<const TypeInfo*> ReflectionUtils::GetTypesInNamespace(
    std::vector<const TypeInfo*> baseTypes, std::vector<std::string> assemblyNames,
    std::string nameSpace) {
  return Sequence<const TypeInfo*>([baseTypes = std::move(baseTypes),
                                    assemblyNames = std::move(assemblyNames),
                                    nameSpace = std::move(nameSpace)] {
    return DerivedWalk(baseTypes, assemblyNames, nameSpace, true);
  });
}

// Abstract types are kept here, unlike in the walks above.
std::vector<const TypeInfo*> ReflectionUtils::GetTypesSafely(std::string_view module) {
  std::vector<const TypeInfo*> types;
  for (const TypeInfo* type : reflect::Registry::All()) {
    if (type->Module() == module)
      types.push_back(type);
  }
  return types;
}

}  // namespace zorrel::core
