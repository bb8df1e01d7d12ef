// The component types the engine can make by name: scene and template documents name a type and
// set its configured fields, and Instantiate copies those fields. A type registers once, with
// the fields a designer configures:
//
//   ComponentRegistry::Global().Register<MoneyStack>("MoneyStack")
//       .Field("collectDelay", &MoneyStack::collectDelay)
//       .Field("target", &MoneyStack::target);
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"

namespace zorrel::engine {

struct ComponentType {
  struct Field {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> read;
    std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
  };
  std::string name;  // "" for a type only known from AddComponent
  std::type_index type;
  int executionOrder = 0;
  std::function<std::unique_ptr<Component>()> create;  // empty when not default-constructible
  std::vector<Field> fields;

  const Field* FindField(std::string_view fieldName) const;
};

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}
  // A configured field: read from documents, copied by Instantiate.
  template <class V>
  ComponentTypeBuilder& Field(std::string_view name, V T::*member) {
    for (auto& field : type_.fields) {
      if (field.name == name)
        return *this;  // registering twice changes nothing
    }
    type_.fields.push_back({std::string(name),
                            [member](Component& c, const nlohmann::json& j, FieldContext& context) {
                              FieldValue<V>::Read(j, static_cast<T&>(c).*member, context);
                            },
                            [member](const Component& from, Component& to, const CloneMap& map) {
                              FieldValue<V>::Copy(static_cast<const T&>(from).*member,
                                                  static_cast<T&>(to).*member, map);
                            }});
    return *this;
  }

 private:
  ComponentType& type_;
};

class ComponentRegistry {
 public:
  // Component types are part of the program, not of one run, so the registry is process-wide.
  static ComponentRegistry& Global();

  template <class T>
  ComponentTypeBuilder<T> Register(std::string_view name) {
    ComponentType& type = Entry<T>();
    if (type.name.empty()) {
      type.name = name;
      byName_.push_back(&type);
    }
    return ComponentTypeBuilder<T>(type);
  }
  // The entry of a type, made unnamed on first use (AddComponent does this, so every added
  // component can be copied).
  template <class T>
  ComponentType& Entry() {
    if (ComponentType* found = FindMutable(std::type_index(typeid(T))))
      return *found;
    auto type = std::make_unique<ComponentType>(ComponentType{"", typeid(T), 0, nullptr, {}});
    type->executionOrder = detail::ExecutionOrderOf<T>();
    if constexpr (std::is_default_constructible_v<T>) {
      type->create = [] { return std::make_unique<T>(); };
    }
    ComponentType& ref = *type;
    types_.push_back(std::move(type));
    return ref;
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  const ComponentType* Find(const Component& component) const {
    return Find(std::type_index(typeid(component)));
  }
  // Adds a component of a registered type to `object`; nullptr for an unknown name.
  Component* Add(GameObject& object, std::string_view name) const;

 private:
  ComponentType* FindMutable(std::type_index type);
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::vector<ComponentType*> byName_;
};

}  // namespace zorrel::engine
