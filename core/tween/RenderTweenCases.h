// Tweens of what the renderer draws: material colours and values (a glow that pulses, a tint that
// fades in). A material is shared, not a scene object, so these tweens hold it and stay valid.
#pragma once

#include <type_traits>
#include <utility>

#include "core/tween/TweenCase.h"
#include "core/tween/TweenType.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"

namespace zorrel::core {

// One shader property of a material, by property id, from its value at creation.
template <class TValue>
class MaterialPropertyTweenCase final : public TweenCase {
 public:
  MaterialPropertyTweenCase(render::MaterialPtr material, int propertyId, TValue resultValue)
      : tweenObject(std::move(material)), propertyId(propertyId), resultValue(resultValue) {
    startValue = Read();
  }

  bool Validate() override { return true; }
  void Invoke(float) override {
    Write(startValue + (resultValue - startValue) * Interpolate(state));
  }
  void DefaultComplete() override { Write(resultValue); }

  render::MaterialPtr tweenObject;
  int propertyId;
  TValue startValue{};
  TValue resultValue;

 private:
  TValue Read() const {
    if constexpr (std::is_same_v<TValue, float>) {
      return tweenObject->GetFloat(propertyId);
    } else {
      return tweenObject->GetColor(propertyId);
    }
  }
  void Write(const TValue& value) {
    if constexpr (std::is_same_v<TValue, float>) {
      tweenObject->SetFloat(propertyId, value);
    } else {
      tweenObject->SetColor(propertyId, value);
    }
  }
};

using TweenCaseMaterialColor = MaterialPropertyTweenCase<render::Color>;
using TweenCaseMaterialFloat = MaterialPropertyTweenCase<float>;

namespace TweenExtensions {

TweenCasePtr DOColor(const render::MaterialPtr& material, int colorID,
                     const render::Color& resultValue, float time, float delay = 0,
                     bool unscaledTime = false, TweenType tweenType = TweenType::PerFrame);
TweenCasePtr DoFloat(const render::MaterialPtr& material, int floatId, float resultValue,
                     float time, float delay = 0, bool unscaledTime = false,
                     TweenType tweenType = TweenType::PerFrame);

}  // namespace TweenExtensions

}  // namespace zorrel::core
