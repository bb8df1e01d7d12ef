// How one configured field of a component is read from a scene document and copied by
// Instantiate. Values go through the serializer (numbers, text, vectors, declared records);
// { "asset": "key" } asks the asset library; references name an object of the same document by
// path and are remapped when a tree is copied.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/serial/Json.h"

namespace zorrel::engine {

// What a field reader needs from the document being read.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // Resolves { "ref": "Path", "component": "Type" } once every object of the document exists;
  // `assign` gets the object at the path and the component type named (or "").
  virtual void DeferRef(
      const serial::Json& value,
      std::function<void(GameObject& target, std::string_view component)> assign) = 0;
  // An asset by catalogue key, of the type the field wants; empty when there is none.
  virtual std::any ResolveAsset(std::string_view key, const std::type_info& wanted) = 0;
  // For values read by the serializer.
  virtual serial::ReadContext& Serial() = 0;
  // Fails the document with a message that says where.
  [[noreturn]] virtual void Fail(std::string_view message) = 0;
};

namespace detail {
// The first component of `target` whose registered type name is `typeName`, or nullptr.
Component* FindComponentByTypeName(GameObject& target, std::string_view typeName);
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
// What a reference field points at: T of Ref<T> or of T*.
template <class V>
struct RefTarget {
  using Type = std::remove_pointer_t<V>;
};
template <class T>
struct RefTarget<Ref<T>> {
  using Type = T;
};
template <class V>
inline constexpr bool IsReference = IsRef<V>::value ||
                                    (std::is_pointer_v<V> &&
                                     std::is_base_of_v<Object, std::remove_pointer_t<V>>);
}  // namespace detail

template <class V, class Enable = void>
struct FieldValue {
  static void Read(const serial::Json& j, V& out, FieldContext& context) {
    if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
      const std::string key = j["asset"].get<std::string>();
      std::any asset = context.ResolveAsset(key, typeid(V));
      if (V* value = std::any_cast<V>(&asset)) {
        out = std::move(*value);
        return;
      }
      context.Fail("asset '" + key + "' is missing or is not of the field's type");
    }
    if constexpr (reflect::Describable<V> || requires { j.template get<V>(); }) {
      try {
        if constexpr (reflect::Describable<V>) {
          serial::FromJson(j, out, context.Serial());
        } else {
          out = j.template get<V>();
        }
      } catch (const serial::JsonError& e) {
        context.Fail(e.what());
      } catch (const nlohmann::json::exception& e) {
        context.Fail(e.what());
      }
    } else {
      // Handles to loaded assets (materials, sprites, clips) have no text form of their own.
      context.Fail("this field takes an asset: { \"asset\": \"key\" }");
    }
  }
  static void Copy(const V& from, V& to, const CloneMap&) {
    if constexpr (std::is_copy_assignable_v<V>) {
      to = from;
    } else {
      // Owned polymorphic members (a list of behaviours held by unique_ptr) cannot be assigned:
      // the copy goes through the type registry, each object made anew by its "$type".
      serial::ReadContext context;
      serial::FromJson(serial::ToJson(from), to, context);
    }
  }
};

// Lists are read element by element, so a list of references or of assets works like one.
template <class E>
struct FieldValue<std::vector<E>, std::enable_if_t<!std::is_same_v<E, bool>>> {
  static void Read(const serial::Json& j, std::vector<E>& out, FieldContext& context) {
    if (!j.is_array())
      context.Fail("expected an array");
    out.clear();
    // References are resolved later into the elements, so the vector must not move again.
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
      FieldValue<E>::Read(j[i], out[i], context);
  }
  static void Copy(const std::vector<E>& from, std::vector<E>& to, const CloneMap& map) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i)
      FieldValue<E>::Copy(from[i], to[i], map);
  }
};

// A reference to an object or component: a Ref<T> or a plain pointer field.
template <class V>
struct FieldValue<V, std::enable_if_t<detail::IsReference<V>>> {
  using T = typename detail::RefTarget<V>::Type;
  static void Read(const serial::Json& j, V& out, FieldContext& context) {
    if (j.is_null()) {
      out = V{};
      return;
    }
    if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
      // A template by its catalogue key.
      const std::string key = j["asset"].get<std::string>();
      std::any asset = context.ResolveAsset(key, typeid(V));
      if (V* value = std::any_cast<V>(&asset)) {
        out = *value;
        return;
      }
      context.Fail("asset '" + key + "' is missing or is not of the field's type");
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
      context.Fail("expected { \"ref\": \"Path\" }");
    }
    V* field = &out;
    FieldContext* where = &context;
    context.DeferRef(j, [field, where](GameObject& target, std::string_view component) {
      T* found = Pick(target, component);
      if (found == nullptr) {
        where->Fail("the object '" + target.name() + "' has no component of the field's type");
      }
      *field = found;
    });
  }
  static void Copy(const V& from, V& to, const CloneMap& map) { to = map.Remap(from); }

 private:
  static T* Pick(GameObject& target, std::string_view component) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return &target;
    } else if (!component.empty()) {
      return dynamic_cast<T*>(detail::FindComponentByTypeName(target, component));
    } else {
      return target.GetComponent<T>();
    }
  }
};

}  // namespace zorrel::engine
