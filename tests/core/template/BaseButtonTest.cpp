/*
 * Sends pointer input through the UI fixture to a button and counts its clicks. A press shrinks
 * the button, a release on it grows it back, and the click comes once that has finished. Dragging
 * off or switching the button off prevents the click.
 */
#include "core/template/ui/BaseButton.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/UiFixture.h"

namespace zorrel::core {
namespace {

class CountingButton final : public BaseButton {
 public:
  int clicks = 0;
  // The counter goes into the base class as a callback, so clicks rises when the base runs it and
  // not when the pointer is released.
  void OnClick(TweenCallback) override {
    BaseButton::OnClick([this] { ++clicks; });
  }
};

class BaseButtonTest : public ui::testing::UiTest {
 protected:
  ui::RectTransform& rect = MakeRect("Play", root(), {540, 960}, {200, 100});
  ui::Image& image = rect.gameObject().AddComponent<ui::Image>();
  CountingButton& button = rect.gameObject().AddComponent<CountingButton>();

  BaseButtonTest() { button.graphic = image; }
};

TEST_F(BaseButtonTest, ATapSqueezesAndClicksOnceTheButtonIsBackToSize) {
  input.Down({540, 960});
  Frame(3);
  EXPECT_NEAR(rect.transform().localScale().x, 0.9f, 1e-4f);
  input.Up({540, 960});
  Frame();
  EXPECT_EQ(button.clicks, 0);  // still growing back
  Frame(3);
  EXPECT_EQ(button.clicks, 1);
  EXPECT_EQ(rect.transform().localScale(), glm::vec3(1));
}

TEST_F(BaseButtonTest, APressDraggedOffAndReleasedElsewhereIsNoClick) {
  input.Down({540, 960});
  Frame();
  input.Move({100, 100});
  Frame();
  // Released far outside the 200 by 100 button, so the press is cancelled.
  input.Up({100, 100});
  Frame(5);
  EXPECT_TRUE(button.IsClickCanceled());
  EXPECT_EQ(button.clicks, 0);
}

TEST_F(BaseButtonTest, ADisabledButtonShowsItsDisabledColourAndNeverClicks) {
  ui::CanvasGroup& group = rect.gameObject().AddComponent<ui::CanvasGroup>();
  button.canvasGroup = group;
  button.SetInteractable(false);
  EXPECT_EQ(image.color, button.disabledColor);
  // The group takes its alpha from the same colour, so anything inside it fades along.
  EXPECT_EQ(group.alpha, button.disabledColor.a);
  Tap({540, 960});
  Frame(5);
  EXPECT_EQ(button.clicks, 0);
  button.SetInteractable(true);
  EXPECT_EQ(image.color, button.normalColor);
  EXPECT_EQ(group.alpha, 1.0f);
}

}  // namespace
}  // namespace zorrel::core
