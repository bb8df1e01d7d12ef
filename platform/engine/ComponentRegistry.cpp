/*
 * Finds component types by name or by C++ type, then uses the entry to create a component, copy
 * its configured fields or pick one out of an object. Both maps point at entries owned by types_,
 * and a failed lookup gives nullptr.
 */
#include "platform/engine/ComponentRegistry.h"

#include <utility>

#include "platform/engine/Transform.h"

namespace zorrel::engine {

const ComponentType::Field* ComponentType::FindField(std::string_view fieldName) const {
  for (const auto& field : fields) {
    if (field.name == fieldName)
      return &field;
  }
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  // Runs on every call, not just the first, so it has to tolerate repeats.
  RegisterEngineJsonConverters();
  return registry;
}

ComponentType* ComponentRegistry::FindMutable(std::type_index type) {
  return const_cast<ComponentType*>(std::as_const(*this).Find(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  const auto found = byType_.find(type);
  return found == byType_.end() ? nullptr : found->second;
}

Component* ComponentRegistry::Add(GameObject& object, std::string_view name) const {
  const ComponentType* type = Find(name);
  // A type that is not default-constructible is known by name but has an empty create, so it also
  // yields nullptr.
  if (type == nullptr || !type->create)
    return nullptr;
  return &object.AddComponent(type->create(), type->executionOrder);
}

// The entry is chosen by the dynamic type of `source`, and its copiers cast both sides to that
// type unchecked.
void Component::CopyFrom(const Component& source, const CloneMap& map) {
  if (const ComponentType* type = ComponentRegistry::Global().Find(source)) {
    for (const auto& field : type->fields)
      field.copy(source, *this, map);
  }
}

namespace detail {
Component* FindComponentByTypeName(GameObject& target, std::string_view typeName) {
  if (typeName == "Transform")
    return &target.transform();
  const ComponentType* type = ComponentRegistry::Global().Find(typeName);
  if (type == nullptr)
    return nullptr;
  for (const auto& component : target.components()) {
    // Through a reference typeid gives the dynamic type; the match is exact, so a derived type is
    // not found under its base's name.
    const Component& held = *component;
    if (std::type_index(typeid(held)) == type->type)
      return component.get();
  }
  return nullptr;
}
}  // namespace detail

}  // namespace zorrel::engine
