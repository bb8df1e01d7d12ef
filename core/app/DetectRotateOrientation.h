// Watches the device's orientation every 0.1 s of game time and tells its observers when it
// turns. The watch ends with the component.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Screen.h"
#include "platform/rx/ReactiveProperty.h"

namespace zorrel::core {

class DetectRotateOrientation final : public engine::Component {
 public:
  DetectRotateOrientation();

  // The orientation last seen; observers hear each change.
  rx::ReactiveProperty<render::ScreenOrientation> state;
  bool isAlive = false;

  void Awake() override;
  void OnDestroy() override { isAlive = false; }
};

const char* ToString(render::ScreenOrientation orientation);

inline const bool kDetectRotateOrientationRegistered =
    (engine::ComponentRegistry::Global().Register<DetectRotateOrientation>(
         "DetectRotateOrientation"),
     true);

}  // namespace zorrel::core
