/*
 * Tests components that take a size from something else: TextLayoutElement from a text,
 * FollowLayoutElementPreferredSize from a layout group inside the panel, and ScaleScreenRatio a
 * canvas match from the screen's shape. The two fitters do their work in a layout pass, so a test
 * changes the content, marks the fitter dirty and steps a frame, or forces a rebuild of the
 * rectangle. The minimum and maximum apply to each axis on its own.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "screens/layout/FollowLayoutElementPreferredSize.h"
#include "screens/layout/ScaleScreenRatio.h"
#include "screens/layout/TextLayoutElement.h"
#include "tests/support/HostFixture.h"

namespace zorrel::screens {
namespace {

class LayoutFitters : public zorrel::testing::HostFixture {
 protected:
  // A price tag: a rectangle whose own text says what size it wants.
  TextLayoutElement& Tag(const char* shown, glm::vec2 min, glm::vec2 max) {
    engine::GameObject& object = Make("Tag");
    object.SetActive(false);
    object.AddComponent<ui::RectTransform>();
    text = &object.AddComponent<ui::Text>();
    text->SetText(shown);
    auto& fitter = object.AddComponent<TextLayoutElement>();
    fitter.text = text;
    fitter.fitWidth = fitter.fitHeight = true;
    fitter.minValue = min;
    fitter.maxValue = max;
    object.SetActive(true);
    return fitter;
  }
  static glm::vec2 Size(engine::Component& c) {
    return c.GetComponent<ui::RectTransform>()->rect().size();
  }
  // Belongs to the tag made last; a second call of Tag replaces it.
  ui::Text* text = nullptr;
};

TEST_F(LayoutFitters, ATextElementFollowsItsTextWithinItsBounds) {
  TextLayoutElement& unbounded = Tag("A price tag for a very long name", {10, 10}, {0, 0});
  Step();
  const glm::vec2 wanted = text->GetPreferredValues(text->text());
  // A rectangle starts at 100 by 100, so a wider wish proves that the fitter resized it.
  ASSERT_GT(wanted.x, 100);
  EXPECT_EQ(Size(unbounded), wanted) << "a maximum of 0 sets no upper bound";

  TextLayoutElement& bounded = Tag("9", {80, 5}, {120, 0});
  Step();
  EXPECT_EQ(Size(bounded).x, 80) << "the minimum still applies";
  // This text wants more than 120, so the maximum cuts it off.
  text->SetText("999 999 999 999 999");
  bounded.SetDirty();
  Step();
  EXPECT_EQ(Size(bounded).x, 120);
}

TEST_F(LayoutFitters, AWidthAlreadyAtTheTextsSizeStopsThePass) {
  TextLayoutElement& fitter = Tag("42", {0, 0}, {0, 0});
  Step();
  auto* rect = fitter.GetComponent<ui::RectTransform>();
  const float wanted = text->preferredWidth();
  ASSERT_EQ(rect->sizeDelta().x, wanted);
  fitter.minValue.x = 500;  // would widen it, were the pass to run on
  ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  EXPECT_EQ(rect->sizeDelta().x, wanted);
  fitter.minValue.y = 300;  // the height has no such stop
  ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  EXPECT_EQ(rect->sizeDelta().y, 300);
}

TEST_F(LayoutFitters, AFitterWithoutItsTextOrTargetChangesNothing) {
  engine::GameObject& object = Make("Empty");
  auto& rect = object.AddComponent<ui::RectTransform>();
  auto& byText = object.AddComponent<TextLayoutElement>();
  // Fitting is switched on, so the missing text and target are what keep the size at 100 by 100.
  byText.fitWidth = true;
  auto& byGroup = object.AddComponent<FollowLayoutElementPreferredSize>();
  byGroup.fitWidth = true;
  Step(2);
  EXPECT_EQ(rect.sizeDelta(), glm::vec2(100, 100));
}

// A panel around a row of cards: it grows by what the row lacks and shrinks by what it has
// too much, measured on the row's own rectangle when none is named.
TEST_F(LayoutFitters, APanelFollowsThePreferredSizeOfTheRowInsideIt) {
  engine::GameObject& panel = Make("Panel");
  panel.SetActive(false);
  auto& panelRect = panel.AddComponent<ui::RectTransform>();
  engine::GameObject& row = Make("Row", panel);
  auto& rowRect = row.AddComponent<ui::RectTransform>();
  // Stretched anchors make the row as large as the panel plus its size delta: 320 - 20 = 300.
  rowRect.SetAnchors({0, 0}, {1, 1});
  rowRect.SetSizeDelta({-20, -20});  // a margin of 10 all round
  auto& group = row.AddComponent<ui::HorizontalLayoutGroup>();
  group.childControlWidth = group.childControlHeight = true;
  engine::GameObject* cards[3];
  for (auto*& card : cards) {
    card = &Make("Card", row);
    card->AddComponent<ui::RectTransform>();
    auto& element = card->AddComponent<ui::LayoutElement>();
    // Three cards want 3 x 100 = 300 in width and 40 in height; the margins of 20 make 320 by 60,
    // and the minimum lifts the height to 90.
    element.preferredWidthValue = 100;
    element.preferredHeightValue = 40;
  }
  auto& follow = panel.AddComponent<FollowLayoutElementPreferredSize>();
  follow.target = &group;
  follow.fitWidth = follow.fitHeight = true;
  follow.minValue = {0, 90};
  panel.SetActive(true);
  Step();
  EXPECT_EQ(panelRect.sizeDelta(), glm::vec2(320, 90)) << "row 300 + margins; height at least 90";
  EXPECT_EQ(rowRect.rect().width, 300);

  cards[2]->SetActive(false);
  follow.SetDirty();
  Step();
  // Two cards are left: 2 x 100 + 20 = 220, so the panel shrinks too.
  EXPECT_EQ(panelRect.sizeDelta().x, 220);

  follow.maxValue.x = 250;
  cards[2]->SetActive(true);
  follow.SetDirty();
  Step(2);
  EXPECT_EQ(panelRect.sizeDelta().x, 250) << "the row wants 320 with its margins";
}

TEST_F(LayoutFitters, AMarkAskedForDuringAPassIsDroppedWithItsComponent) {
  TextLayoutElement& fitter = Tag("Gone soon", {0, 0}, {0, 0});
  Step();
  auto* rect = fitter.GetComponent<ui::RectTransform>();
  // The longer text makes the forced pass resize the rectangle; without a change of size no mark
  // would be waiting.
  text->SetText("Gone soon, and longer");
  ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);  // resizes: the mark waits
  engine::Object::Destroy(&fitter.gameObject());
  Step(2);  // under the sanitizers, a mark that outlived its fitter fails here
  EXPECT_EQ(engine::GameObject::Find("Tag"), nullptr);
}

TEST(CanvasRatio, FollowsHeightOrWidthByTheScreensShape) {
  // Match 1 follows the height and 0 the width. The 16:9 shapes follow their long side: 1080 x
  // 1920 gives 1 and 1920 x 1080 gives 0. The longer shapes, 2400 by 1080 either way up, follow
  // their short side.
  const struct {
    int width, height;
    float match;
  } cases[] = {
      {1080, 1920, 1}, {720, 1280, 1}, {1080, 2400, 0}, {2400, 1080, 1}, {1920, 1080, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScaleScreenRatio::MatchFor(c.width, c.height, 0.5f), c.match)
        << c.width << "x" << c.height;
  EXPECT_EQ(ScaleScreenRatio::MatchFor(1080, 0, 0.5f), 0.5f) << "no height: the match stays";
}

TEST_F(LayoutFitters, ACanvasTakesItsMatchWhenItIsMade) {
  render::Screen::SetSize(1080, 2400);
  engine::GameObject& canvas = Make("Canvas");
  canvas.AddComponent<ui::RectTransform>();
  canvas.AddComponent<ui::Canvas>();
  auto& scaler = canvas.AddComponent<ui::CanvasScaler>();
  // Starts at the opposite value, so the 0 must come from ScaleScreenRatio; it acts as soon as it
  // is added, without a frame step.
  scaler.matchWidthOrHeight = 1;
  canvas.AddComponent<ScaleScreenRatio>();
  EXPECT_EQ(scaler.matchWidthOrHeight, 0);
}

}  // namespace
}  // namespace zorrel::screens
