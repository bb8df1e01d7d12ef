// A HUD element that reward clouds fly into (a currency panel, the booster indicator): where
// the icons land and pulse, and the three moments of a cloud it reacts to. Implemented by scene
// components, which the asset service holds by weak handle.
#pragma once

namespace zorrel::ui {
class RectTransform;
}

namespace zorrel::economy {

class IAssetUIHolder {
 public:
  virtual ~IAssetUIHolder() = default;
  // The rectangle clouds fly into and that pulses.
  virtual ui::RectTransform* GetTargetTransform() = 0;
  virtual void OnAssetFlyingStart() = 0;
  virtual void OnAssetFlyingHittedTarget() = 0;
  virtual void OnAssetFlyingComplete() = 0;
};

}  // namespace zorrel::economy
