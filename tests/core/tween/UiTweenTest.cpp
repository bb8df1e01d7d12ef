/*
 * Tweens on canvas components are checked by starting them, stepping the host by a chosen number
 * of frames and seconds, and reading the component afterwards. Most tests stop halfway through a
 * one-second tween, where the expected value is easy to compute, and then step to the end. Every
 * test starts from the panel that the fixture has just reset to a size of 100 by 40 at the origin.
 */
#include <gtest/gtest.h>

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/tween/UiTweenCases.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/HostFixture.h"

namespace zorrel::core {
namespace {

namespace TE = TweenExtensions;

class UiTweens : public zorrel::testing::HostFixture {
 protected:
  engine::GameObject& panel = Make("Panel");
  ui::RectTransform& rect = panel.AddComponent<ui::RectTransform>();

  void SetUp() override {
    rect.SetSizeDelta({100, 40});
    rect.SetAnchoredPosition({0, 0});
  }
};

TEST_F(UiTweens, APanelSlidesAndResizesByItsRectangle) {
  TE::DOAnchoredPosition(rect, glm::vec2(200, -100), 1);
  // The factor applies to the size at the start: 100 x 40 aims for 200 x 80, so halfway stands at
  // 150 x 60.
  TE::DOSizeScale(rect, 2.0f, 1);
  Step(1, 0.5f);
  EXPECT_EQ(rect.anchoredPosition(), glm::vec2(100, -50));
  EXPECT_EQ(rect.sizeDelta(), glm::vec2(150, 60));
  Step(1, 0.5f);
  EXPECT_EQ(rect.anchoredPosition(), glm::vec2(200, -100));
  EXPECT_EQ(rect.sizeDelta(), glm::vec2(200, 80));

  // Given three components, the position tween sends x and y to the anchored position and z to the
  // transform's local position. The size tween below takes x and y and drops the 99.
  TE::DOAnchoredPosition(rect, glm::vec3(0, 0, -30), 1);
  TE::DOSize(rect, glm::vec3(10, 20, 99), 1);
  Step(1, 1.0f);
  EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0, 0));
  EXPECT_EQ(panel.transform().localPosition().z, -30.0f);
  EXPECT_EQ(rect.sizeDelta(), glm::vec2(10, 20));
}

TEST_F(UiTweens, FadesTouchOnlyAlphaAndFillsMoveTheBar) {
  auto& group = panel.AddComponent<ui::CanvasGroup>();
  auto& bar = Make("Bar").AddComponent<ui::Image>();
  bar.color = {1, 0, 0, 1};
  bar.SetFillAmount(0);
  TE::DOFade(group, 0.0f, 1);
  TE::DOFade(bar, 0.5f, 1);
  TE::DOFillAmount(bar, 1.0f, 1);
  Step(1, 0.5f);
  bar.color.g = 1;  // someone else changes a channel mid-fade: it stays
  Step(1, 0.5f);
  EXPECT_EQ(group.alpha, 0.0f);
  EXPECT_EQ(bar.color, (render::Color{1, 1, 0, 0.5f}));
  EXPECT_EQ(bar.fillAmount(), 1.0f);

  TE::DOColor(bar, {0, 0, 1, 1}, 1);
  Step(1, 0.5f);
  // The colour tween moves all four channels from where the fades left them, {1, 1, 0, 0.5}:
  // halfway to {0, 0, 1, 1} alpha is 0.75.
  EXPECT_EQ(bar.color, (render::Color{0.5f, 0.5f, 0.5f, 0.75f}));
}

TEST_F(UiTweens, AWholeNumberFontSizeDropsTheFraction) {
  auto& label = panel.AddComponent<ui::Text>();
  label.fontSize = 10;
  // The whole-number overload is chosen by the literal 20. At 0.55 the size would be 15.5, and it
  // is cut to 15; the 20.0f below keeps the fraction.
  TE::DOFontSize(label, 20, 1);
  Step(1, 0.55f);
  EXPECT_EQ(label.fontSize, 15.0f);

  label.fontSize = 10;
  TE::DOFontSize(label, 20.0f, 1);
  Step(1, 0.55f);
  EXPECT_NEAR(label.fontSize, 15.5f, 1e-4f);
}

TEST_F(UiTweens, ARowOpensByItsPreferredHeight) {
  auto& row = panel.AddComponent<ui::LayoutElement>();
  row.preferredHeightValue = 0;
  TE::DOPreferredHeight(row, 120, 1);
  Step(1, 0.25f);
  EXPECT_EQ(row.preferredHeightValue, 30.0f);
}

TEST_F(UiTweens, AHopScalesTheHeightByItsCurveAndLandsOnTheTarget) {
  // The curve stands at twice the target height throughout.
  TE::DOAnchoredPositionWithVerticalOffset(rect, {100, 50},
                                           animation::AnimationCurve::Linear(0, 2, 1, 2), 1);
  Step(1, 0.5f);
  // Without the curve y would be 25 here; the factor 2 makes it 50. At the end y is 50 and not
  // 100, so the curve doesn't scale the landing point.
  EXPECT_EQ(rect.anchoredPosition(), glm::vec2(50, 50));
  Step(1, 0.5f);
  EXPECT_EQ(rect.anchoredPosition(), glm::vec2(100, 50));
}

TEST_F(UiTweens, AShakeStaysInsideItsCircleAndReturns) {
  rect.SetAnchoredPosition({10, 10});
  TE::DOAnchoredPositionShake(rect, 8, 1);
  Step(1, 0.5f);
  // Halfway through, the allowed radius has shrunk from 8 to 4. The offset itself isn't predicted,
  // just its length, with a little room for rounding.
  EXPECT_LE(glm::length(rect.anchoredPosition() - glm::vec2(10, 10)), 4.0f + 1e-4f);
  Step(1, 0.5f);
  EXPECT_EQ(rect.anchoredPosition(), glm::vec2(10, 10));
}

TEST_F(UiTweens, ATweenOnARemovedComponentStopsWhileItsObjectLives) {
  auto& image = panel.AddComponent<ui::Image>();
  auto tween = TE::DOFade(image, 0.0f, 1);
  engine::Object::DestroyImmediate(&image);
  Step(1, 0.5f);
  EXPECT_FALSE(tween->isActive);
  // The count shows that the dead tween also left the per-frame list, besides being marked
  // inactive.
  EXPECT_EQ(Tween::TweensCount(TweenType::PerFrame), 0);
}

}  // namespace
}  // namespace zorrel::core
