/*
 * Turns the listed objects to a fixed z angle whenever the orientation watcher's state changes.
 * Start finds the watcher and subscribes to it; each change then replaces the running turn of
 * every listed object that still exists. RotateScreen writes to the watcher instead of turning
 * anything directly, so its effect comes back through the same subscription.
 */
#include "screens/widgets/RotateUIFollowOrientation.h"

#include "core/app/DetectRotateOrientation.h"
#include "core/reflection/ContainerUtils.h"
#include "core/tween/TweenExtensions.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"

namespace zorrel::screens {

float RotateUIFollowOrientation::TargetAngle(render::ScreenOrientation orientation) {
  switch (orientation) {
    case render::ScreenOrientation::PortraitUpsideDown:
      return 180;
    case render::ScreenOrientation::LandscapeLeft:
      return -90;
    case render::ScreenOrientation::LandscapeRight:
      return 90;
    default:
      return 0;
  }
}

void RotateUIFollowOrientation::Start() {
  // A watcher that was already assigned wins over both lookups.
  if (!detectRotateOrientation) {
    di::Container* container = core::ContainerUtils::TryGetCurrentContainer();
    core::DetectRotateOrientation* watcher =
        container ? container->TryResolve<core::DetectRotateOrientation>() : nullptr;
    detectRotateOrientation =
        watcher ? watcher : engine::FindObjectOfType<core::DetectRotateOrientation>(true);
  }
  core::DetectRotateOrientation* watcher = detectRotateOrientation.Get();
  if (watcher == nullptr) {
    engine::Debug::LogWarning("[RotateUIFollowOrientation] " + name() +
                              " finds no orientation watcher and stays as it is");
    return;
  }
  orientationChange_ = watcher->state.Subscribe(
      [this](render::ScreenOrientation orientation) { OnChangeOrientation(orientation); });
}

void RotateUIFollowOrientation::OnDestroy() {
  // The callback captures this component, so the subscription must end with it.
  orientationChange_ = {};
}

void RotateUIFollowOrientation::OnChangeOrientation(render::ScreenOrientation orientation) {
  const float z = TargetAngle(orientation);
  // Keeps one slot per listed object even if the list changed since the last turn; new slots start
  // null.
  turns_.resize(listObjects.size());
  for (std::size_t i = 0; i < listObjects.size(); ++i) {
    // Two turns running on one object would both write its rotation, so the old one ends first.
    if (turns_[i] != nullptr)
      turns_[i]->Kill();
    turns_[i] = nullptr;
    engine::GameObject* object = listObjects[i].Get();
    if (object == nullptr)
      continue;
    // Only z is replaced. An object at (10, 0, 0) heads for (10, 0, -90) in LandscapeLeft and
    // keeps its tilt.
    const glm::vec3 euler = object->transform().localEulerAngles();
    turns_[i] = core::TweenExtensions::DOLocalRotate(
        object->transform(), engine::EulerToQuat({euler.x, euler.y, z}), kTurnSeconds);
  }
}

void RotateUIFollowOrientation::RotateScreen(render::ScreenOrientation orientation) {
  if (core::DetectRotateOrientation* watcher = detectRotateOrientation.Get())
    watcher->state.SetValue(orientation);
}

}  // namespace zorrel::screens
