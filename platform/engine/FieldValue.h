// How one configured field of a component is read from a scene document and copied by
// Instantiate. Plain values go through JSON; vectors are arrays; references name an object of
// the same document by path and are remapped when a tree is copied.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace zorrel::engine {

// What a field reader needs from the document being read.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // Resolves { "ref": "Path", "component": "Type" } once every object of the document exists;
  // `assign` gets the object at the path and the component type named (or "").
  virtual void DeferRef(
      const nlohmann::json& value,
      std::function<void(GameObject& target, std::string_view component)> assign) = 0;
  // An asset by catalogue key, of the type the field wants; empty when there is none.
  virtual std::any ResolveAsset(std::string_view key, const std::type_info& wanted) = 0;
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
}  // namespace detail

template <class V, class Enable = void>
struct FieldValue {
  static void Read(const nlohmann::json& j, V& out, FieldContext& context) {
    if (j.is_object() && j.contains("asset")) {
      std::any asset = context.ResolveAsset(j["asset"].get<std::string>(), typeid(V));
      if (V* value = std::any_cast<V>(&asset)) {
        out = std::move(*value);
        return;
      }
      context.Fail("asset '" + j["asset"].get<std::string>() + "' is missing or of another type");
    }
    if constexpr (std::is_enum_v<V>) {
      out = static_cast<V>(j.get<std::underlying_type_t<V>>());
    } else {
      try {
        out = j.get<V>();
      } catch (const nlohmann::json::exception& e) {
        context.Fail(e.what());
      }
    }
  }
  static void Copy(const V& from, V& to, const CloneMap&) { to = from; }
};

template <glm::length_t N>
struct FieldValue<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Read(const nlohmann::json& j, V& out, FieldContext& context) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) {
      context.Fail("expected an array of " + std::to_string(N) + " numbers");
    }
    for (glm::length_t i = 0; i < N; ++i) {
      if (!j[static_cast<std::size_t>(i)].is_number())
        context.Fail("expected a number");
      out[i] = j[static_cast<std::size_t>(i)].get<float>();
    }
  }
  static void Copy(const V& from, V& to, const CloneMap&) { to = from; }
};

// Rotations are written as euler degrees [x, y, z] (or a quaternion [x, y, z, w]).
template <>
struct FieldValue<glm::quat> {
  static void Read(const nlohmann::json& j, glm::quat& out, FieldContext& context);
  static void Copy(const glm::quat& from, glm::quat& to, const CloneMap&) { to = from; }
};

template <class E>
struct FieldValue<std::vector<E>> {
  static void Read(const nlohmann::json& j, std::vector<E>& out, FieldContext& context) {
    if (!j.is_array())
      context.Fail("expected an array");
    out.clear();
    out.resize(j.size());
    // References are resolved later into the elements, so the vector must not move again.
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
struct FieldValue<V, std::enable_if_t<detail::IsRef<V>::value ||
                                      (std::is_pointer_v<V> &&
                                       std::is_base_of_v<Object, std::remove_pointer_t<V>>)>> {
  using T = typename detail::RefTarget<V>::Type;
  static void Read(const nlohmann::json& j, V& out, FieldContext& context) {
    if (j.is_null()) {
      out = V{};
      return;
    }
    if (!j.is_object() || !j.contains("ref"))
      context.Fail("expected { \"ref\": \"Path\" }");
    V* field = &out;
    context.DeferRef(j, [field, &context](GameObject& target, std::string_view component) {
      T* found = Pick(target, component);
      if (found == nullptr) {
        context.Fail("the object at the path has no component of the field's type");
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
