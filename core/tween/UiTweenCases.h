// Tweens of the UI: panels that slide in by their anchored position, pages and buttons that fade,
// bars that fill, texts that grow, layout rows that open up, and small shakes of a rejected tap.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/tween/TweenCaseFunction.h"
#include "core/tween/TweenTiming.h"
#include "platform/animation/Animator.h"
#include "platform/render/Color.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::core {

namespace ui_property {

using property::Accessor;
using property::Field;

using AnchoredPosition =
    Accessor<&ui::RectTransform::anchoredPosition, &ui::RectTransform::SetAnchoredPosition>;
// The anchored position with the depth of the element's transform.
struct AnchoredPosition3D {
  using Target = ui::RectTransform;
  using Value = glm::vec3;
  static Value Get(const Target& t) {
    return {t.anchoredPosition(), t.transform().localPosition().z};
  }
  static void Set(Target& t, const Value& v) {
    glm::vec3 local = t.transform().localPosition();
    local.z = v.z;
    t.transform().SetLocalPosition(local);
    t.SetAnchoredPosition({v.x, v.y});
  }
};
using SizeDelta = Accessor<&ui::RectTransform::sizeDelta, &ui::RectTransform::SetSizeDelta>;
using PreferredHeight = Field<&ui::LayoutElement::preferredHeightValue>;
using GroupAlpha = Field<&ui::CanvasGroup::alpha>;
using GraphicAlpha = property::ColorAlpha<ui::Graphic>;
using GraphicColor = Field<&ui::Graphic::color>;
using ImageFill = Accessor<&ui::Image::fillAmount, &ui::Image::SetFillAmount>;
using TextFontSize = property::WholeNumber<&ui::Text::fontSize>;
using RichTextFontSize = Field<&ui::Text::fontSize>;

}  // namespace ui_property

using TweenCaseRectTransformAnchoredPosition = PropertyTweenCase<ui_property::AnchoredPosition>;
using TweenCaseRectTransformAnchoredPosition3D = PropertyTweenCase<ui_property::AnchoredPosition3D>;
using TweenCaseRectTransformSizeScale = PropertyTweenCase<ui_property::SizeDelta>;
using TweenCaseLayoutElementPrefferedHeight = PropertyTweenCase<ui_property::PreferredHeight>;
using TweenCaseCanvasGroupFade = PropertyTweenCase<ui_property::GroupAlpha>;
using TweenCaseGraphicFade = PropertyTweenCase<ui_property::GraphicAlpha>;
using TweenCaseGraphicColor = PropertyTweenCase<ui_property::GraphicColor>;
using TweenCaseImageFill = PropertyTweenCase<ui_property::ImageFill>;
using TweenCaseTextFontSize = PropertyTweenCase<ui_property::TextFontSize>;
using TweenCaseRichTextFontSize = PropertyTweenCase<ui_property::RichTextFontSize>;

// A slide whose height follows a curve over the raw progress (a card that hops into place):
// x blends to the end, y to the end's y scaled by the curve.
class TweenCaseRectTransformAnchoredPositionWithVerticalOffset final
    : public TweenCaseFunction<ui::RectTransform, glm::vec2> {
 public:
  TweenCaseRectTransformAnchoredPositionWithVerticalOffset(
      ui::RectTransform& rect, glm::vec2 resultValue, animation::AnimationCurve verticalOffset);
  void Invoke(float) override;
  void DefaultComplete() override;

  animation::AnimationCurve verticalOffset;
};

// Jitters inside a circle around the anchored position at creation; ends where it began.
class TweenCaseRectTransformShake final : public TweenCaseFunction<ui::RectTransform, glm::vec2> {
 public:
  TweenCaseRectTransformShake(ui::RectTransform& rect, float magnitude);
  void Invoke(float) override;
  void DefaultComplete() override;

  float magnitude;
};

namespace TweenExtensions {

// Anchored position, of a rectangle or of a graphic's rectangle.
TweenCasePtr DOAnchoredPosition(ui::RectTransform& rect, glm::vec2 resultValue, TweenTiming timing);
TweenCasePtr DOAnchoredPosition(ui::Graphic& graphic, glm::vec2 resultValue, TweenTiming timing);
TweenCasePtr DOAnchoredPosition(ui::RectTransform& rect, const glm::vec3& resultValue,
                                TweenTiming timing);
TweenCasePtr DOAnchoredPosition(ui::Graphic& graphic, const glm::vec3& resultValue,
                                TweenTiming timing);
TweenCasePtr DOAnchoredPositionWithVerticalOffset(ui::RectTransform& rect, glm::vec2 resultValue,
                                                  animation::AnimationCurve verticalOffset,
                                                  TweenTiming timing);
TweenCasePtr DOAnchoredPositionShake(ui::RectTransform& rect, float magnitude, TweenTiming timing);
TweenCasePtr DOAnchoredPositionShake(ui::Graphic& graphic, float magnitude, TweenTiming timing);

// Size delta to (x, y); or to the current size delta times a factor.
TweenCasePtr DOSize(ui::RectTransform& rect, const glm::vec3& resultValue, TweenTiming timing);
TweenCasePtr DOSize(ui::Graphic& graphic, const glm::vec3& resultValue, TweenTiming timing);
TweenCasePtr DOSizeScale(ui::RectTransform& rect, float resultValue, TweenTiming timing);
TweenCasePtr DOSizeScale(ui::Graphic& graphic, float resultValue, TweenTiming timing);
TweenCasePtr DOPreferredHeight(ui::LayoutElement& element, float resultValue, TweenTiming timing);

// Fades and colours.
TweenCasePtr DOFade(ui::CanvasGroup& group, float resultValue, TweenTiming timing);
TweenCasePtr DOFade(ui::Graphic& graphic, float resultValue, TweenTiming timing);
TweenCasePtr DOColor(ui::Graphic& graphic, const render::Color& resultValue, TweenTiming timing);
TweenCasePtr DOFillAmount(ui::Image& image, float resultValue, TweenTiming timing);

// Font size: a whole number (the blend drops its fraction), or any size for rich-text labels.
TweenCasePtr DOFontSize(ui::Text& text, int resultValue, TweenTiming timing);
TweenCasePtr DOFontSize(ui::Text& text, float resultValue, TweenTiming timing);

}  // namespace TweenExtensions

}  // namespace zorrel::core
