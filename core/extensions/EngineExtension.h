// Two conveniences on engine objects: a colour with another alpha, and a component fetched or
// added when missing.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Color.h"

namespace zorrel::core::EngineExtension {

inline render::Color CloneAndSetAlpha(render::Color color, float alpha) {
  color.a = alpha;
  return color;
}

template <class T>
T& GetOrAddComponent(engine::GameObject& gameObject) {
  return gameObject.GetOrAddComponent<T>();
}
template <class T>
T& GetOrAddComponent(engine::Transform& transform) {
  return transform.gameObject().GetOrAddComponent<T>();
}

}  // namespace zorrel::core::EngineExtension
