// Picks whether a canvas scales with the screen's width or its height from the screen's
// shape: a screen taller (or wider) than the standard phone keeps the layout's width and lets
// it run longer, a squatter one keeps its height, so the UI neither spills nor shrinks.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::screens {

class ScaleScreenRatio final : public engine::Component {
 public:
  static constexpr float LandscapeStandardScreenRatio = 1.8f;
  static constexpr float PortraitStandardScreenRatio = 0.56f;

  // The canvas scaler's width-or-height match for a screen of this size: 1 follows the
  // height, 0 the width. A screen with no height keeps `current`.
  static float MatchFor(int width, int height, float current);

  void Awake() override;
};
ZORREL_REFLECT(ScaleScreenRatio)

inline const bool kScaleScreenRatioRegistered =
    (engine::ComponentRegistry::Global().Register<ScaleScreenRatio>(), true);

}  // namespace zorrel::screens
