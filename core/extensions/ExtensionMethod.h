// Small framework conveniences on scene objects and values: the hierarchy path of an object
// (the pool manager names a doubly recycled object by it), engine vectors from plain math
// vectors, and the JSON text of a value.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/text/StringExtension.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace zorrel::core::ExtensionMethod {

// The names from the root down to the object, joined by "/": "Root/Pool/Coin".
std::string GetPath(const engine::Transform& transform);
std::string Path(const engine::GameObject& gameObject);
std::string Path(const engine::Component& component);

// The engine vector with the same components as a plain math vector (anything with x, y, z).
template <class Vector>
glm::vec2 AsEngineVector2(const Vector& vector) {
  return {vector.x, vector.y};
}
template <class Vector>
glm::vec3 AsEngineVector3(const Vector& vector) {
  return {vector.x, vector.y, vector.z};
}

template <class T>
std::string ToJson(const T& value) {
  return StringExtension::ToJson(value);
}

}  // namespace zorrel::core::ExtensionMethod
