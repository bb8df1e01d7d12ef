// World-space UI that faces the camera: price tags and indicators over the level turn with the
// main camera after everything else has moved in the frame.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::render {
class Camera;
}

namespace zorrel::economy {

// Looks one unit ahead along the main camera's forward, with the camera's up.
class UILookAtCam final : public engine::Component {
 private:
  void LateUpdate() override;
};
ZORREL_REFLECT(UILookAtCam)

// Copies the camera's world rotation; a canvas on the object renders with that camera.
class BillBoard final : public engine::Component {
 private:
  void Start() override;
  void LateUpdate() override;

  engine::Ref<render::Camera> camera_;
  glm::quat originalRotation_{1, 0, 0, 0};
};
ZORREL_REFLECT(BillBoard)

}  // namespace zorrel::economy
