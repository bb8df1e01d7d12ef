/*
 * Sets the canvas scaler's match once, on Awake, so a later resize or rotation leaves it as it
 * was.
 */
#include "screens/layout/ScaleScreenRatio.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace zorrel::screens {

float ScaleScreenRatio::MatchFor(int width, int height, float current) {
  if (height == 0)
    return current;
  const bool landscape = width > height;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  // A square screen counts as portrait. 1080x2400 gives 0.45, below 0.56, so the match is 0;
  // 1920x1080 gives about 1.78, below 1.8, so it is 0 too.
  const float threshold = landscape ? LandscapeStandardScreenRatio : PortraitStandardScreenRatio;
  return aspect >= threshold ? 1.0f : 0.0f;
}

void ScaleScreenRatio::Awake() {
  auto* scaler = GetComponent<ui::CanvasScaler>();
  if (scaler == nullptr) {
    engine::Debug::LogError("[ScaleScreenRatio] " + gameObject().name() +
                            " has no canvas scaler to set");
    return;
  }
  scaler->matchWidthOrHeight =
      MatchFor(render::Screen::width(), render::Screen::height(), scaler->matchWidthOrHeight);
}

}  // namespace zorrel::screens
