/*
 * Turns objects with the main camera in LateUpdate: UILookAtCam fetches that camera on each call,
 * while BillBoard keeps the one it found in Start.
 */
#include "economy/ui/CameraFacing.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace zorrel::economy {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<UILookAtCam>(),
     engine::ComponentRegistry::Global().Register<BillBoard>(), true);
}  // namespace

void UILookAtCam::LateUpdate() {
  render::Camera* camera = render::Camera::main();
  if (camera == nullptr)
    return;
  const engine::Transform& view = camera->transform();
  // The target is offset from the object, not placed at the camera, so the object ends up parallel
  // to the view: at (2, 0, 0) with forward (0, 0, 1) it looks at (2, 0, 1).
  transform().LookAt(transform().position() + view.forward(), view.up());
}

void BillBoard::Start() {
  render::Camera* camera = render::Camera::main();
  if (camera == nullptr)
    return;
  camera_ = camera;
  originalRotation_ = transform().localRotation();
  if (auto* canvas = GetComponent<ui::Canvas>())
    canvas->worldCamera = camera;
}

void BillBoard::LateUpdate() {
  if (render::Camera* camera = camera_.Get())
    transform().SetRotation(camera->transform().rotation());
}

}  // namespace zorrel::economy
