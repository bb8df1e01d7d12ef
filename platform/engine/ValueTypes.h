// The engine's own value types as the type registry sees them, so that game classes can
// declare fields of these types: vectors and rotations (glm) and weak references. In JSON a
// vector is an array of numbers, a rotation euler degrees [x, y, z] (or [x, y, z, w]), and a
// reference { "ref": "Path" }, read only inside a scene or template document.
#pragma once

#include <type_traits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Ref.h"
#include "platform/reflect/ValueType.h"

namespace zorrel::reflect {

template <>
struct ValueTraits<glm::vec2> : CustomValue<glm::vec2> {};
template <>
struct ValueTraits<glm::vec3> : CustomValue<glm::vec3> {};
template <>
struct ValueTraits<glm::vec4> : CustomValue<glm::vec4> {};
template <>
struct ValueTraits<glm::quat> : CustomValue<glm::quat> {};
template <class T>
struct ValueTraits<engine::Ref<T>> : CustomValue<engine::Ref<T>> {
  static ValueType Make() { return CustomValue<engine::Ref<T>>::Make("zorrel.engine.Ref"); }
};
// A component's plain pointer field is a reference too, for the span of its scene (the class may
// be only declared where the field is). Pointers to const data (a record's blueprint row) are no
// references: they stay without a description, so they are marked NotSaved where they stand.
template <class T>
requires(std::is_class_v<T> && !std::is_const_v<T>) struct ValueTraits<T*> : CustomValue<T*> {
  static ValueType Make() { return CustomValue<T*>::Make("zorrel.engine.Ref"); }
};

}  // namespace zorrel::reflect

namespace zorrel::engine {
// Registers the JSON forms of the types above with the serializer (once; later calls do
// nothing). The component registry and the document reader call it.
void RegisterEngineJsonConverters();
}  // namespace zorrel::engine
