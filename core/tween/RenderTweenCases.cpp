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

TweenCasePtr DOPropertyBlockColor(render::Renderer& renderer, int colorID,
                                  const render::MaterialPropertyBlock& propertyBlock,
                                  const render::Color& resultValue, float time, float delay,
                                  bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCasePropertyBlockColor>(renderer, time, delay, unscaledTime, tweenType,
                                                colorID, propertyBlock, resultValue);
}
TweenCasePtr DOPropertyBlockFloat(render::Renderer& renderer, int floatID,
                                  const render::MaterialPropertyBlock& propertyBlock,
                                  float resultValue, float time, float delay, bool unscaledTime,
                                  TweenType tweenType) {
  return StartCase<TweenCasePropertyBlockFloat>(renderer, time, delay, unscaledTime, tweenType,
                                                floatID, propertyBlock, resultValue);
}

TweenCasePtr DOFade(render::SpriteRenderer& renderer, float resultValue, float time, float delay,
                    bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseSpriteRendererFade>(renderer, time, delay, unscaledTime, tweenType,
                                                resultValue);
}
TweenCasePtr DOColor(render::SpriteRenderer& renderer, const render::Color& resultValue, float time,
                     float delay, bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseSpriteRendererColor>(renderer, time, delay, unscaledTime, tweenType,
                                                 resultValue);
}
TweenCasePtr DOFade(render::TextMesh& text, float resultValue, float time, float delay,
                    bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseTextMeshFade>(text, time, delay, unscaledTime, tweenType, resultValue);
}
TweenCasePtr DOColor(render::TextMesh& text, const render::Color& resultValue, float time,
                     float delay, bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseTextMeshColor>(text, time, delay, unscaledTime, tweenType, resultValue);
}
TweenCasePtr DOFontSize(render::TextMesh& text, int resultValue, float time, float delay,
                        bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseTextMeshFontSize>(text, time, delay, unscaledTime, tweenType,
                                              resultValue);
}

TweenCasePtr DOSize(render::Camera& camera, float resultValue, float time, float delay,
                    bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseCameraSize>(camera, time, delay, unscaledTime, tweenType, resultValue);
}
TweenCasePtr DOFieldOfView(render::Camera& camera, float resultValue, float time, float delay,
                           bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseCameraFOV>(camera, time, delay, unscaledTime, tweenType, resultValue);
}

}  // namespace zorrel::core::TweenExtensions
