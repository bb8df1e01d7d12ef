// Turns UI elements with the device: each listed object turns about its z axis to stand upright
// for the orientation the device watcher publishes, in half a second, the short way round.
#pragma once

#include <vector>

#include "core/tween/TweenCase.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Screen.h"

namespace zorrel::core {
class DetectRotateOrientation;
}

namespace zorrel::screens {

class RotateUIFollowOrientation final : public engine::Component {
 public:
  static constexpr float kTurnSeconds = 0.5f;

  std::vector<engine::Ref<engine::GameObject>> listObjects;
  // The run's orientation watcher: the container's, or else the one in the loaded scenes.
  engine::Ref<core::DetectRotateOrientation> detectRotateOrientation;

  // The z angle that keeps the UI upright: every value but the upside-down portrait and the
  // two landscapes stands at 0.
  static float TargetAngle(render::ScreenOrientation orientation);

  // Follows the watcher from now on, turning at once to the present orientation.
  void Start() override;
  void OnDestroy() override;
  // A new turn replaces an object's running one.
  void OnChangeOrientation(render::ScreenOrientation orientation);
  // Tells the watcher the orientation, so every follower turns.
  void RotateScreen(render::ScreenOrientation orientation);

 private:
  Subscription orientationChange_;
  std::vector<core::TweenCasePtr> turns_;  // by position in listObjects
};
ZORREL_REFLECT(RotateUIFollowOrientation, listObjects)

inline const bool kRotateUIFollowOrientationRegistered =
    (engine::ComponentRegistry::Global().Register<RotateUIFollowOrientation>(), true);

}  // namespace zorrel::screens
