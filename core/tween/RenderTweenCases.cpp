/*
 * Builds and starts the tweens of materials, renderers, sprites, texts and cameras. Each function
 * pairs a target and an end value with the matching tween case, then hands it over with its timing
 * and returns the running tween. Material tweens are made directly and passed to Start, as a
 * material is no component; the others go through StartCase, which takes the component and timing
 * first and the remaining constructor arguments after them.
 */
#include "core/tween/RenderTweenCases.h"

#include "core/tween/TweenExtensions.h"

namespace zorrel::core::TweenExtensions {

// The start colour is read from the material while the tween is built, so the material must not be
// null. The steps write to the shared material itself, so everything drawn with it changes.
TweenCasePtr DOColor(const render::MaterialPtr& material, int colorID,
                     const render::Color& resultValue, TweenTiming timing) {
  return Start(TweenCase::Make<TweenCaseMaterialColor>(material, colorID, resultValue), timing);
}

TweenCasePtr DoFloat(const render::MaterialPtr& material, int floatId, float resultValue,
                     TweenTiming timing) {
  return Start(TweenCase::Make<TweenCaseMaterialFloat>(material, floatId, resultValue), timing);
}

// The start value comes from the block passed in, not from the renderer. If the two differ, the
// first step jumps to the block's value.
TweenCasePtr DOPropertyBlockColor(render::Renderer& renderer, int colorID,
                                  const render::MaterialPropertyBlock& propertyBlock,
                                  const render::Color& resultValue, TweenTiming timing) {
  return StartCase<TweenCasePropertyBlockColor>(renderer, timing, colorID, propertyBlock,
                                                resultValue);
}
TweenCasePtr DOPropertyBlockFloat(render::Renderer& renderer, int floatID,
                                  const render::MaterialPropertyBlock& propertyBlock,
                                  float resultValue, TweenTiming timing) {
  return StartCase<TweenCasePropertyBlockFloat>(renderer, timing, floatID, propertyBlock,
                                                resultValue);
}

// A fade drives the colour through ColorAlpha, while DOColor drives the whole colour field, so
// running both on one sprite makes them compete for the alpha.
TweenCasePtr DOFade(render::SpriteRenderer& renderer, float resultValue, TweenTiming timing) {
  return StartCase<TweenCaseSpriteRendererFade>(renderer, timing, resultValue);
}
TweenCasePtr DOColor(render::SpriteRenderer& renderer, const render::Color& resultValue,
                     TweenTiming timing) {
  return StartCase<TweenCaseSpriteRendererColor>(renderer, timing, resultValue);
}
TweenCasePtr DOFade(render::TextMesh& text, float resultValue, TweenTiming timing) {
  return StartCase<TweenCaseTextMeshFade>(text, timing, resultValue);
}
TweenCasePtr DOColor(render::TextMesh& text, const render::Color& resultValue, TweenTiming timing) {
  return StartCase<TweenCaseTextMeshColor>(text, timing, resultValue);
}
// The font size is an integer, so this case uses the WholeNumber property instead of Field.
TweenCasePtr DOFontSize(render::TextMesh& text, int resultValue, TweenTiming timing) {
  return StartCase<TweenCaseTextMeshFontSize>(text, timing, resultValue);
}

// Drives orthographicSize, where DOFieldOfView drives fieldOfView; the caller picks the one that
// matches the camera's projection.
TweenCasePtr DOSize(render::Camera& camera, float resultValue, TweenTiming timing) {
  return StartCase<TweenCaseCameraSize>(camera, timing, resultValue);
}
TweenCasePtr DOFieldOfView(render::Camera& camera, float resultValue, TweenTiming timing) {
  return StartCase<TweenCaseCameraFOV>(camera, timing, resultValue);
}

}  // namespace zorrel::core::TweenExtensions
