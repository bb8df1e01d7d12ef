// Lets the container build a class it only learns of at run time (a family of classes found in
// the type registry, bound by an installer in one go): the declaration records how to make it
// with its dependencies and which interfaces it answers for. It sits after the class, at
// namespace scope, like the registry declaration:
//
//   class ResourceBlueprintLoader final : public IBlueprintLoader { ... };
//   ZORREL_INJECTABLE(ResourceBlueprintLoader)
#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "platform/di/Container.h"

namespace zorrel::di::detail {

struct InjectableEntry {
  std::shared_ptr<void> (*create)(Container&);
  std::vector<Contract> interfaces;
};

void AddInjectable(std::type_index type, InjectableEntry entry);
const InjectableEntry* FindInjectable(std::type_index type);

template <class T, class... Is>
std::vector<Contract> ContractsOf(TypeList<Is...>) {
  return {Contract{typeid(Is), &CastTo<Is, T>}...};
}

template <class T>
bool RegisterInjectable() {
  AddInjectable(typeid(T), InjectableEntry{[](Container& c) -> std::shared_ptr<void> {
                                             return std::shared_ptr<T>(c.Instantiate<T>());
                                           },
                                           ContractsOf<T>(InterfacesOf<T>{})});
  return true;
}

}  // namespace zorrel::di::detail

#define ZORREL_INJECTABLE(Class)                                    \
  [[maybe_unused]] inline const bool zorrel_di_injectable_##Class = \
      ::zorrel::di::detail::RegisterInjectable<Class>();
