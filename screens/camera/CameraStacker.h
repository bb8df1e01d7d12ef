// Stacks the overlay cameras of the loaded scenes (the UI camera, effect cameras of a level)
// on one base camera, in a fixed order, so that they draw over the world in that order. The
// base and its list belong to the run and hold weak handles: an overlay whose scene is
// unloaded leaves the stack.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"

namespace zorrel::screens {

class CameraStacker final : public engine::Component {
 public:
  bool isBaseCameraStack = false;
  // Lower draws first, right after the base.
  int orderInCameraStack = 0;

  engine::Ref<render::Camera> curCamera;

  // The stacker acting as base, null when none is.
  static CameraStacker* BaseCamera();
  // The overlays in the base's stack, in order.
  static const std::vector<engine::Ref<CameraStacker>>& CameraStackers();

  // On the base only (anything else throws): gathers every active stacker with a camera in the
  // loaded scenes, in order, and rebuilds the stack when that changed.
  void UpdateCameraStack();
  // On the base only: adds `stacker` in its order, unless it is there already.
  void AddToCameraStack(CameraStacker& stacker);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RequireBase() const;
  // The base camera's stack made again from the list.
  void Rebuild();
  bool destroyed_ = false;
};
ZORREL_REFLECT(CameraStacker, isBaseCameraStack, orderInCameraStack)

inline const bool kCameraStackerRegistered =
    (engine::ComponentRegistry::Global().Register<CameraStacker>(), true);

}  // namespace zorrel::screens
