#include "core/tween/UiTweenCases.h"

#include "core/tween/TweenExtensions.h"
#include "platform/engine/Host.h"

namespace zorrel::core {

TweenCaseRectTransformAnchoredPositionWithVerticalOffset::
    TweenCaseRectTransformAnchoredPositionWithVerticalOffset(
        ui::RectTransform& rect, glm::vec2 resultValue, animation::AnimationCurve verticalOffset)
    : TweenCaseFunction(rect, resultValue), verticalOffset(std::move(verticalOffset)) {
  startValue = rect.anchoredPosition();
}

void TweenCaseRectTransformAnchoredPositionWithVerticalOffset::Invoke(float) {
  const float eased = Interpolate(state);
  const float lift = verticalOffset.Evaluate(state);
  tweenObject->SetAnchoredPosition({startValue.x + (resultValue.x - startValue.x) * eased,
                                    startValue.y + (resultValue.y * lift - startValue.y) * eased});
}

void TweenCaseRectTransformAnchoredPositionWithVerticalOffset::DefaultComplete() {
  tweenObject->SetAnchoredPosition(resultValue);
}

TweenCaseRectTransformShake::TweenCaseRectTransformShake(ui::RectTransform& rect, float magnitude)
    : TweenCaseFunction(rect, rect.anchoredPosition()), magnitude(magnitude) {
  startValue = resultValue;
}

void TweenCaseRectTransformShake::Invoke(float) {
  const glm::vec2 offset = engine::Host::Current().random().InsideUnitCircle();
  tweenObject->SetAnchoredPosition(startValue + offset * (magnitude * Interpolate(state)));
}

void TweenCaseRectTransformShake::DefaultComplete() {
  tweenObject->SetAnchoredPosition(startValue);
}

namespace TweenExtensions {

TweenCasePtr DOAnchoredPosition(ui::RectTransform& rect, glm::vec2 resultValue, float time,
                                float delay, bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseRectTransformAnchoredPosition>(rect, time, delay, unscaledTime,
                                                           tweenType, resultValue);
}
TweenCasePtr DOAnchoredPosition(ui::Graphic& graphic, glm::vec2 resultValue, float time,
                                float delay, bool unscaledTime, TweenType tweenType) {
  return DOAnchoredPosition(*graphic.rectTransform(), resultValue, time, delay, unscaledTime,
                            tweenType);
}
TweenCasePtr DOAnchoredPosition(ui::RectTransform& rect, const glm::vec3& resultValue, float time,
                                float delay, bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseRectTransformAnchoredPosition3D>(rect, time, delay, unscaledTime,
                                                             tweenType, resultValue);
}
TweenCasePtr DOAnchoredPosition(ui::Graphic& graphic, const glm::vec3& resultValue, float time,
                                float delay, bool unscaledTime, TweenType tweenType) {
  return DOAnchoredPosition(*graphic.rectTransform(), resultValue, time, delay, unscaledTime,
                            tweenType);
}
TweenCasePtr DOAnchoredPositionWithVerticalOffset(ui::RectTransform& rect, glm::vec2 resultValue,
                                                  animation::AnimationCurve verticalOffset,
                                                  float time, float delay, bool unscaledTime,
                                                  TweenType tweenType) {
  return StartCase<TweenCaseRectTransformAnchoredPositionWithVerticalOffset>(
      rect, time, delay, unscaledTime, tweenType, resultValue, std::move(verticalOffset));
}
TweenCasePtr DOAnchoredPositionShake(ui::RectTransform& rect, float magnitude, float time,
                                     float delay, bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseRectTransformShake>(rect, time, delay, unscaledTime, tweenType,
                                                magnitude);
}
TweenCasePtr DOAnchoredPositionShake(ui::Graphic& graphic, float magnitude, float time, float delay,
                                     bool unscaledTime, TweenType tweenType) {
  return DOAnchoredPositionShake(*graphic.rectTransform(), magnitude, time, delay, unscaledTime,
                                 tweenType);
}

TweenCasePtr DOSize(ui::RectTransform& rect, const glm::vec3& resultValue, float time, float delay,
                    bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseRectTransformSizeScale>(rect, time, delay, unscaledTime, tweenType,
                                                    glm::vec2(resultValue));
}
TweenCasePtr DOSize(ui::Graphic& graphic, const glm::vec3& resultValue, float time, float delay,
                    bool unscaledTime, TweenType tweenType) {
  return DOSize(*graphic.rectTransform(), resultValue, time, delay, unscaledTime, tweenType);
}
TweenCasePtr DOSizeScale(ui::RectTransform& rect, float resultValue, float time, float delay,
                         bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseRectTransformSizeScale>(rect, time, delay, unscaledTime, tweenType,
                                                    rect.sizeDelta() * resultValue);
}
TweenCasePtr DOSizeScale(ui::Graphic& graphic, float resultValue, float time, float delay,
                         bool unscaledTime, TweenType tweenType) {
  return DOSizeScale(*graphic.rectTransform(), resultValue, time, delay, unscaledTime, tweenType);
}
TweenCasePtr DOPreferredHeight(ui::LayoutElement& element, float resultValue, float time,
                               float delay, bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseLayoutElementPrefferedHeight>(element, time, delay, unscaledTime,
                                                          tweenType, resultValue);
}

TweenCasePtr DOFade(ui::CanvasGroup& group, float resultValue, float time, float delay,
                    bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseCanvasGroupFade>(group, time, delay, unscaledTime, tweenType,
                                             resultValue);
}
TweenCasePtr DOFade(ui::Graphic& graphic, float resultValue, float time, float delay,
                    bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseGraphicFade>(graphic, time, delay, unscaledTime, tweenType,
                                         resultValue);
}
TweenCasePtr DOColor(ui::Graphic& graphic, const render::Color& resultValue, float time,
                     float delay, bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseGraphicColor>(graphic, time, delay, unscaledTime, tweenType,
                                          resultValue);
}
TweenCasePtr DOFillAmount(ui::Image& image, float resultValue, float time, float delay,
                          bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseImageFill>(image, time, delay, unscaledTime, tweenType, resultValue);
}

TweenCasePtr DOFontSize(ui::Text& text, int resultValue, float time, float delay, bool unscaledTime,
                        TweenType tweenType) {
  return StartCase<TweenCaseTextFontSize>(text, time, delay, unscaledTime, tweenType, resultValue);
}
TweenCasePtr DOFontSize(ui::Text& text, float resultValue, float time, float delay,
                        bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseRichTextFontSize>(text, time, delay, unscaledTime, tweenType,
                                              resultValue);
}

}  // namespace TweenExtensions

}  // namespace zorrel::core
