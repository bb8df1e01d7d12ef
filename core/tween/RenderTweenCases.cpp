#include "core/tween/RenderTweenCases.h"

#include "core/tween/TweenExtensions.h"

namespace zorrel::core::TweenExtensions {

TweenCasePtr DOColor(const render::MaterialPtr& material, int colorID,
                     const render::Color& resultValue, float time, float delay, bool unscaledTime,
                     TweenType tweenType) {
  return Start(TweenCase::Make<TweenCaseMaterialColor>(material, colorID, resultValue), time, delay,
               unscaledTime, tweenType);
}

TweenCasePtr DoFloat(const render::MaterialPtr& material, int floatId, float resultValue,
                     float time, float delay, bool unscaledTime, TweenType tweenType) {
  return Start(TweenCase::Make<TweenCaseMaterialFloat>(material, floatId, resultValue), time, delay,
               unscaledTime, tweenType);
}

}  // namespace zorrel::core::TweenExtensions
