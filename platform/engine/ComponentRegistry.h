// The component types the engine can make by name: scene and template documents name a type and
// set its configured fields, and Instantiate copies those fields. A type registers once; its
// configured fields come from its reflect declaration, or are listed by hand:
//
//   class MoneyStack final : public engine::Component { public: float collectDelay = 0.1f; ... };
//   ZORREL_REFLECT(MoneyStack, collectDelay, target)
//   ComponentRegistry::Global().Register<MoneyStack>();  // named "MoneyStack", both fields
//
//   ComponentRegistry::Global().Register<Probe>("Probe").Field("speed", &Probe::speed);
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/reflect/Reflect.h"
#include "platform/serial/Json.h"

namespace zorrel::engine {

struct ComponentType {
  struct Field {
    std::string name;
    std::function<void(Component&, const serial::Json&, FieldContext&)> read;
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
  template <class V, class C>
  requires std::is_base_of_v<C, T> ComponentTypeBuilder& Field(std::string_view name,
                                                               V C::*member) {
    for (auto& field : type_.fields) {
      if (field.name == name)
        return *this;  // registering twice changes nothing
    }
    type_.fields.push_back({std::string(name),
                            [member](Component& c, const serial::Json& j, FieldContext& context) {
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

  // Registers T under `name`; a declared type (ZORREL_REFLECT) brings its fields along and may
  // leave the name out to use its class name.
  template <class T>
  ComponentTypeBuilder<T> Register(std::string_view name = {}) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentType& type = Entry<T>();
    ComponentTypeBuilder<T> builder(type);
    if (type.name.empty()) {
      if constexpr (reflect::Reflected<T>) {
        type.name = name.empty() ? std::string(reflect::TypeNamesOf<T>.Name()) : std::string(name);
        reflect::ForEachField<T>(
            [&](const auto& field) { builder.Field(field.name, field.pointer); });
      } else {
        type.name = name;
      }
      if (!type.name.empty())
        byName_.try_emplace(type.name, &type);  // a name taken first stays with its type
    }
    return builder;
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
    byType_.emplace(ref.type, &ref);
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
  // Every document component and every copied one is looked up here: by hash, not in order.
  // A name key views the type's own name, which is set once and lives as long as the type.
  std::unordered_map<std::type_index, ComponentType*> byType_;
  std::unordered_map<std::string_view, ComponentType*> byName_;
};

}  // namespace zorrel::engine
