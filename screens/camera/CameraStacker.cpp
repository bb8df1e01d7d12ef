/*
 * Keeps one list of overlay stackers per host and copies their cameras into the base camera's own
 * stack. A base gathers the overlays present when it is enabled, and an overlay enabled later adds
 * itself to the current base, so either may come first. The shared list holds the order; Rebuild
 * turns it into the cameras that the base renders.
 */
#include "screens/camera/CameraStacker.h"

#include <algorithm>

#include "core/collections/CollectionErrors.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"

namespace zorrel::screens {
namespace {

// The run's base and the overlays on it.
struct CameraStack {
  engine::Ref<CameraStacker> baseCamera;
  std::vector<engine::Ref<CameraStacker>> cameraStackers;
};

CameraStack& Stack() {
  return engine::Host::Current().Get<CameraStack>();
}

bool HasCamera(CameraStacker& stacker) {
  // The base's search can reach a stacker before its own OnEnable has cached the camera, so it is
  // looked up here too.
  if (!stacker.curCamera)
    stacker.curCamera = stacker.GetComponent<render::Camera>();
  if (stacker.curCamera)
    return true;
  engine::Debug::LogWarning("[CameraStacker] " + stacker.gameObject().name() +
                            " has no camera and is left out of the camera stack");
  return false;
}

void SortByOrder(std::vector<engine::Ref<CameraStacker>>& stackers) {
  // Stable, so equal orders keep their relative place: 2, 1, 2 becomes 1, 2, 2 with the first 2
  // still ahead. Every handle is dereferenced, so the list must hold live stackers.
  std::stable_sort(stackers.begin(), stackers.end(), [](const auto& a, const auto& b) {
    return a->orderInCameraStack < b->orderInCameraStack;
  });
}

}  // namespace

CameraStacker* CameraStacker::BaseCamera() {
  return Stack().baseCamera.Get();
}

const std::vector<engine::Ref<CameraStacker>>& CameraStacker::CameraStackers() {
  return Stack().cameraStackers;
}

void CameraStacker::OnEnable() {
  if (!curCamera)
    curCamera = GetComponent<render::Camera>();
  CameraStack& stack = Stack();
  if (isBaseCameraStack) {
    CameraStacker* current = stack.baseCamera.Get();
    if (current != nullptr && current != this)
      engine::Debug::LogWarning("Have 2 camera base on scene");
    stack.baseCamera = this;
    UpdateCameraStack();
    return;
  }
  // Made an overlay even when no base exists yet; the base finds it later through
  // UpdateCameraStack.
  if (render::Camera* camera = curCamera.Get())
    camera->renderType = render::CameraRenderType::Overlay;
  if (CameraStacker* base = stack.baseCamera.Get())
    base->AddToCameraStack(*this);
}

void CameraStacker::OnDisable() {
  CameraStack& stack = Stack();
  // A base that another one has replaced must not wipe its successor's record.
  if (stack.baseCamera != this)
    return;
  stack.baseCamera = {};
  stack.cameraStackers.clear();
}

void CameraStacker::OnDestroy() {
  // An overlay that goes (its level scene unloaded) must not stay in the base's stack.
  destroyed_ = true;
  CameraStack& stack = Stack();
  CameraStacker* base = stack.baseCamera.Get();
  if (base == nullptr || base == this)
    return;
  auto& list = stack.cameraStackers;
  // Handles that already read null are swept out along with this one. If nothing matched, the
  // base's stack needs no rebuild.
  const auto gone = std::remove_if(list.begin(), list.end(), [this](const auto& stacker) {
    return stacker.Get() == nullptr || stacker.Get() == this;
  });
  if (gone == list.end())
    return;
  list.erase(gone, list.end());
  base->Rebuild();
}

void CameraStacker::UpdateCameraStack() {
  RequireBase();
  std::vector<engine::Ref<CameraStacker>> found;
  for (CameraStacker* stacker : engine::FindObjectsOfType<CameraStacker>()) {
    // HasCamera comes last because it logs a warning, which skipped stackers should not cause.
    if (stacker != this && stacker->enabled() && !stacker->destroyed_ && HasCamera(*stacker))
      found.emplace_back(stacker);
  }
  SortByOrder(found);
  auto& list = Stack().cameraStackers;
  if (found == list)
    return;
  list = std::move(found);
  Rebuild();
}

void CameraStacker::AddToCameraStack(CameraStacker& stacker) {
  RequireBase();
  auto& list = Stack().cameraStackers;
  // Compared by address, so enabling the same overlay again does not stack its camera twice.
  if (std::find(list.begin(), list.end(), &stacker) != list.end() || !HasCamera(stacker))
    return;
  list.emplace_back(&stacker);
  SortByOrder(list);
  Rebuild();
}

void CameraStacker::RequireBase() const {
  if (!isBaseCameraStack)
    throw core::InvalidOperationException("Camera stack should be updated by the base camera!");
}

void CameraStacker::Rebuild() {
  RequireBase();
  render::Camera* camera = curCamera.Get();
  if (camera == nullptr)
    return;
  // Refilled in list order, which gives the draw order. An entry without a live camera is passed
  // over but stays in the list.
  camera->cameraStack.clear();
  for (const auto& stacker : Stack().cameraStackers) {
    CameraStacker* overlay = stacker.Get();
    if (overlay != nullptr && !overlay->destroyed_ && overlay->curCamera)
      camera->cameraStack.emplace_back(overlay->curCamera.Get());
  }
}

}  // namespace zorrel::screens
