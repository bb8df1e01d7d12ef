/*
 * Moves, sizes, fades, colours and shakes UI elements. Two case classes work out their own
 * position in each Invoke and set an exact final one in DefaultComplete; the other tweens are
 * property cases that take only a target and a result. The free functions construct a case through
 * StartCase, which also starts it, and the overloads for a graphic's position or size forward to
 * the ones for its rectangle.
 */
#include "core/tween/UiTweenCases.h"

#include "core/tween/TweenExtensions.h"
#include "platform/engine/Host.h"

namespace zorrel::core {

// The start is read at construction, not when the delay is over. If something else moves the
// rectangle during the delay, the first step puts it back on the path from this point.
TweenCaseRectTransformAnchoredPositionWithVerticalOffset::
    TweenCaseRectTransformAnchoredPositionWithVerticalOffset(
        ui::RectTransform& rect, glm::vec2 resultValue, animation::AnimationCurve verticalOffset)
    : TweenCaseFunction(rect, resultValue), verticalOffset(std::move(verticalOffset)) {
  startValue = rect.anchoredPosition();
}

// The curve is read at raw progress, while the blend uses the eased one. From y 10 to y 100, with
// eased 0.5 and lift 1.2, y is 10 + (120 - 10) * 0.5 = 65. The lift multiplies the result's y, so
// it has no effect when that is 0.
void TweenCaseRectTransformAnchoredPositionWithVerticalOffset::Invoke(float) {
  const float eased = Interpolate(state);
  const float lift = verticalOffset.Evaluate(state);
  tweenObject->SetAnchoredPosition({startValue.x + (resultValue.x - startValue.x) * eased,
                                    startValue.y + (resultValue.y * lift - startValue.y) * eased});
}

// Sets the result without the curve. If the curve ends at 0.9 and the result's y is 100, the last
// blended y is 90 and this step brings it to 100.
void TweenCaseRectTransformAnchoredPositionWithVerticalOffset::DefaultComplete() {
  tweenObject->SetAnchoredPosition(resultValue);
}

// Start and result come from one read of the position, so they are equal.
TweenCaseRectTransformShake::TweenCaseRectTransformShake(ui::RectTransform& rect, float magnitude)
    : TweenCaseFunction(rect, rect.anchoredPosition()), magnitude(magnitude) {
  startValue = resultValue;
}

void TweenCaseRectTransformShake::Invoke(float) {
  // A new random point is drawn each step and added to the fixed start, so the jitter doesn't
  // accumulate. Its reach follows eased progress: magnitude 8 at eased 0.5 stays within 4 units.
  const glm::vec2 offset = engine::Host::Current().random().InsideUnitCircle();
  tweenObject->SetAnchoredPosition(startValue + offset * (magnitude * Interpolate(state)));
}

void TweenCaseRectTransformShake::DefaultComplete() {
  tweenObject->SetAnchoredPosition(startValue);
}

namespace TweenExtensions {

TweenCasePtr DOAnchoredPosition(ui::RectTransform& rect, glm::vec2 resultValue,
                                TweenTiming timing) {
  return StartCase<TweenCaseRectTransformAnchoredPosition>(rect, timing, resultValue);
}
// The rectangle pointer is dereferenced untested, so the graphic must have one; the other graphic
// overloads that forward to a rectangle need the same.
TweenCasePtr DOAnchoredPosition(ui::Graphic& graphic, glm::vec2 resultValue, TweenTiming timing) {
  return DOAnchoredPosition(*graphic.rectTransform(), resultValue, timing);
}
TweenCasePtr DOAnchoredPosition(ui::RectTransform& rect, const glm::vec3& resultValue,
                                TweenTiming timing) {
  return StartCase<TweenCaseRectTransformAnchoredPosition3D>(rect, timing, resultValue);
}
TweenCasePtr DOAnchoredPosition(ui::Graphic& graphic, const glm::vec3& resultValue,
                                TweenTiming timing) {
  return DOAnchoredPosition(*graphic.rectTransform(), resultValue, timing);
}
TweenCasePtr DOAnchoredPositionWithVerticalOffset(ui::RectTransform& rect, glm::vec2 resultValue,
                                                  animation::AnimationCurve verticalOffset,
                                                  TweenTiming timing) {
  return StartCase<TweenCaseRectTransformAnchoredPositionWithVerticalOffset>(
      rect, timing, resultValue, std::move(verticalOffset));
}
TweenCasePtr DOAnchoredPositionShake(ui::RectTransform& rect, float magnitude, TweenTiming timing) {
  return StartCase<TweenCaseRectTransformShake>(rect, timing, magnitude);
}
TweenCasePtr DOAnchoredPositionShake(ui::Graphic& graphic, float magnitude, TweenTiming timing) {
  return DOAnchoredPositionShake(*graphic.rectTransform(), magnitude, timing);
}

// The z is dropped: (200, 80, 5) resizes to (200, 80).
TweenCasePtr DOSize(ui::RectTransform& rect, const glm::vec3& resultValue, TweenTiming timing) {
  return StartCase<TweenCaseRectTransformSizeScale>(rect, timing, glm::vec2(resultValue));
}
TweenCasePtr DOSize(ui::Graphic& graphic, const glm::vec3& resultValue, TweenTiming timing) {
  return DOSize(*graphic.rectTransform(), resultValue, timing);
}
// The factor applies to the size at the moment of the call: 200 by 80 with 1.5 ends at 300 by 120.
// Calling it again while a resize is running multiplies the size reached so far.
TweenCasePtr DOSizeScale(ui::RectTransform& rect, float resultValue, TweenTiming timing) {
  return StartCase<TweenCaseRectTransformSizeScale>(rect, timing, rect.sizeDelta() * resultValue);
}
TweenCasePtr DOSizeScale(ui::Graphic& graphic, float resultValue, TweenTiming timing) {
  return DOSizeScale(*graphic.rectTransform(), resultValue, timing);
}
TweenCasePtr DOPreferredHeight(ui::LayoutElement& element, float resultValue, TweenTiming timing) {
  return StartCase<TweenCaseLayoutElementPrefferedHeight>(element, timing, resultValue);
}

TweenCasePtr DOFade(ui::CanvasGroup& group, float resultValue, TweenTiming timing) {
  return StartCase<TweenCaseCanvasGroupFade>(group, timing, resultValue);
}
TweenCasePtr DOFade(ui::Graphic& graphic, float resultValue, TweenTiming timing) {
  return StartCase<TweenCaseGraphicFade>(graphic, timing, resultValue);
}
TweenCasePtr DOColor(ui::Graphic& graphic, const render::Color& resultValue, TweenTiming timing) {
  return StartCase<TweenCaseGraphicColor>(graphic, timing, resultValue);
}
TweenCasePtr DOFillAmount(ui::Image& image, float resultValue, TweenTiming timing) {
  return StartCase<TweenCaseImageFill>(image, timing, resultValue);
}

// The literal's type chooses the overload: 24 blends in whole sizes, 24.0f in fractions. A double
// such as 24.0 is ambiguous and does not compile.
TweenCasePtr DOFontSize(ui::Text& text, int resultValue, TweenTiming timing) {
  return StartCase<TweenCaseTextFontSize>(text, timing, resultValue);
}
TweenCasePtr DOFontSize(ui::Text& text, float resultValue, TweenTiming timing) {
  return StartCase<TweenCaseRichTextFontSize>(text, timing, resultValue);
}

}  // namespace TweenExtensions

}  // namespace zorrel::core
