/*
 * Keeps the enabled cameras in a list held by the current Host, and derives sizes and projections
 * from a camera's fields and its object's pose. OnEnable appends to the list and OnDisable removes
 * from it; main and allCameras read it, so the order of enabling decides which tagged camera wins.
 * The point and ray conversions build a new Projection on each call, so they follow the latest
 * pose and target size.
 */
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/render/Screen.h"

namespace zorrel::render {

namespace {
// The components are known to documents whenever this library is part of the program.
[[maybe_unused]] const bool kComponentsRegistered = (RegisterRenderComponents(), true);
}  // namespace
namespace {
struct CameraList {
  std::vector<Camera*> cameras;
};
std::vector<Camera*>& Cameras() {
  return engine::Host::Current().Get<CameraList>().cameras;
}
}  // namespace

Camera* Camera::main() {
  for (Camera* camera : Cameras()) {
    if (camera->CompareTag("MainCamera"))
      return camera;
  }
  return nullptr;
}

// This is the live list, not a copy: enabling or disabling a camera while looping over it
// invalidates the loop's iterators.
const std::vector<Camera*>& Camera::allCameras() {
  return Cameras();
}

void Camera::OnEnable() {
  Cameras().push_back(this);
}

void Camera::OnDisable() {
  // TryGet allows for a host that has no camera list, in which case there is nothing to remove.
  if (auto* list = engine::Host::Current().TryGet<CameraList>())
    std::erase(list->cameras, this);
}

int Camera::pixelWidth() const {
  return targetTexture ? targetTexture->width : Screen::width();
}
int Camera::pixelHeight() const {
  return targetTexture ? targetTexture->height : Screen::height();
}
float Camera::aspect() const {
  // A target of zero height gives 1 instead of a division by zero.
  return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight())
                           : 1.0f;
}

Projection Camera::projection() const {
  Projection p;
  p.position = transform().position();
  p.rotation = transform().rotation();
  p.lens = {fieldOfView, orthographic, orthographicSize, nearClipPlane, farClipPlane};
  p.pixelSize = {static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
  return p;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return projection().WorldToScreenPoint(world);
}
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  return projection().WorldToViewportPoint(world);
}
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return projection().ScreenToWorldPoint(screen);
}
Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  return projection().ScreenPointToRay(screen);
}

void Camera::LateUpdate() {
  ++renderedFrames_;
  // Cameras sharing one texture each add to its count.
  if (targetTexture)
    ++targetTexture->renderedFrames;
}

}  // namespace zorrel::render
