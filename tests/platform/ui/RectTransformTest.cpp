/*
 * Checks where UI rectangles end up, from anchors and pivots through canvas scaling and cameras to
 * layout groups and copied objects. The expected numbers follow from the fixture's 1080 x 1920
 * screen and from MakeRect, which places an element's centre relative to its parent's lower left
 * corner. Anchor and transform changes are read back at once, whereas layout groups settle only
 * when a frame ends or a rebuild is forced, so those tests do one or the other before measuring.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/Instantiate.h"
#include "platform/render/Camera.h"
#include "platform/ui/Layout.h"

namespace zorrel::ui {
namespace {

using testing::UiTest;

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, StretchedChildFollowsItsParentAndOverlayUnitsArePixels) {
  RectTransform& panel = MakeRect("Panel", root(), {540, 960}, {800, 1000});
  RectTransform& bar = MakeRect("Bar", panel.transform(), {0, 0}, {0, 0});
  // Stretched along the top edge, the bar's width is the parent's plus the size delta: 800 - 40 =
  // 760. The panel starts at 540 - 400 = 140, which puts the bar's left edge at 160. Widening the
  // panel to 1000 makes it 960 without touching the bar.
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({-40, 100});  // 20 in from each side, 100 high, hanging from the top
  bar.SetAnchoredPosition({0, -10});
  EXPECT_EQ(bar.rect().size(), glm::vec2(760, 100));
  const Rect onScreen = bar.ScreenRect();
  EXPECT_NEAR(onScreen.x, 160, 1e-3);
  EXPECT_NEAR(onScreen.y, 1350, 1e-3);  // top of the panel at 1460, minus 10, minus 100
  panel.SetSizeDelta({1000, 1000});
  EXPECT_NEAR(bar.ScreenRect().width, 960, 1e-3);
  // Moving the transform itself moves the rectangle (tweens and world positions do this).
  bar.transform().SetPosition(bar.transform().position() + glm::vec3(5, 0, 0));
  EXPECT_EQ(bar.anchoredPosition(), glm::vec2(5, -10));
}

// The match value blends the logarithms of the width and height ratios. At 540 x 1920 the ratios
// are 0.5 and 1, their base 2 logarithms -1 and 0, and a match of 0.5 gives 2 to the power -0.5,
// about 0.7071; a plain average would give 0.75. At 2160 x 3840 both ratios are 2, so the match
// has no effect.
TEST_F(RectTransformTest, ScalerMatchesWidthOrHeightInLogSpace) {
  auto& scaler = canvas->gameObject().AddComponent<CanvasScaler>();
  scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1080, 1920};
  const struct {
    int width, height;
    float match, scale;
  } cases[] = {{1080, 1920, 0, 1},
               {540, 1920, 0, 0.5f},
               {540, 1920, 1, 1},
               {540, 1920, 0.5f, 0.70710677f},
               {2160, 3840, 0.3f, 2}};
  for (const auto& c : cases) {
    // No frame runs between the changes and the check, so scaleFactor has to reflect the new
    // screen size and match right away.
    render::Screen::SetSize(c.width, c.height);
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5) << c.width << " " << c.match;
  }
  // Canvas units then cover the screen: a full-width element spans the reference width.
  render::Screen::SetSize(540, 960);
  // Matching width only gives a scale of 540 / 1080 = 0.5, so the centre at 960 units lands on
  // pixel 480.
  scaler.matchWidthOrHeight = 0;
  RectTransform& full = MakeRect("Full", root(), {540, 960}, {1080, 1920});
  EXPECT_NEAR(full.ScreenRect().width, 540, 1e-3);
  EXPECT_NEAR(full.ScreenPoint().y, 480, 1e-3);
}

// The canvas hangs 10 units in front of a camera, yet its units still have to line up with screen
// pixels. A button at (540, 960) must therefore appear at that pixel, and a screen point 100
// pixels to its right must be 100 in the button's local space, measured from its centre.
TEST_F(RectTransformTest, CameraCanvasMapsScreenPointsThroughItsCamera) {
  auto& eye = engine::GameObject::Create("UICamera");
  auto& camera = eye.AddComponent<render::Camera>();
  Canvas& world = MakeCanvas("CameraCanvas", 0);
  world.renderMode = RenderMode::ScreenSpaceCamera;
  world.worldCamera = &camera;
  world.planeDistance = 10;
  Button& button = MakeButton("Button", world.transform(), {540, 960});
  const glm::vec2 at = button.GetComponent<RectTransform>()->ScreenPoint();
  EXPECT_NEAR(at.x, 540, 0.01);
  EXPECT_NEAR(at.y, 960, 0.01);
  glm::vec2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *button.GetComponent<RectTransform>(), {640, 960}, &camera, local));
  EXPECT_NEAR(local.x, 100, 0.01);
  int clicks = 0;
  auto sub = button.onClick.AddListener([&] { ++clicks; });
  // The fixture's canvas is switched off so that it cannot compete for the touch. The tap is off
  // centre but inside the button, which reaches from 440 to 640 and from 910 to 1010.
  canvas->SetEnabled(false);  // only the camera canvas shows
  Tap({600, 980});
  EXPECT_EQ(clicks, 1);
}

TEST_F(RectTransformTest, VerticalGroupStacksTextsByTheirPreferredHeightAndTheFitterWraps) {
  RectTransform& list = MakeRect("List", root(), {540, 960}, {500, 0});
  list.SetPivot({0.5f, 1});
  auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
  group.padding = {10, 10, 20, 20};
  group.spacing = 5;
  // The texts are created with size zero. Letting the group control both axes gives them their
  // preferred height and the list's inner width, 500 - 10 - 10 = 480.
  group.childControlHeight = true;
  group.childControlWidth = true;
  group.childForceExpandHeight = false;
  list.gameObject().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  const char* lines[] = {"One", "Two\nlines", "<b>Bold</b> three"};
  std::vector<Text*> texts;
  for (const char* line : lines) {
    auto& text = MakeRect(line, list.transform(), {0, 0}, {0, 0}).gameObject().AddComponent<Text>();
    text.fontSize = 20;
    text.SetText(line);
    texts.push_back(&text);
  }
  // No frame runs in this test, so the layout has to be forced before anything is measured.
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  // 24 + 48 + 24 high, 5 apart, 20 padding above and below.
  EXPECT_FLOAT_EQ(list.rect().height, 24 + 48 + 24 + 10 + 40);
  const RectTransform& second = *texts[1]->rectTransform();
  EXPECT_FLOAT_EQ(second.rect().height, 48);
  EXPECT_FLOAT_EQ(second.rect().width, 480);
  // Measured from the list's top to the text's centre: 20 padding, 24 for the first text and 5
  // spacing make 49, and half of its own 48 brings it to -73.
  EXPECT_FLOAT_EQ(second.anchoredPosition().y, -(20 + 24 + 5) - 24);
  // Markup is dropped from what is shown, but text() returns the string as it was set.
  EXPECT_EQ(texts[2]->visibleText(), "Bold three");
  EXPECT_EQ(texts[2]->text(), "<b>Bold</b> three");
}

// Two children share the row evenly: 400 / 2 = 200, then 600 / 2 = 300. The check between the
// resize and the frame pins down that a size change only schedules the layout, so code that needs
// the new sizes at once has to force a rebuild.
TEST_F(RectTransformTest, GroupThatChangesSizeLaysItsChildrenOutAgainAtTheEndOfTheFrame) {
  RectTransform& row = MakeRect("Row", root(), {540, 960}, {400, 100});
  auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  group.childControlWidth = true;
  RectTransform& a = MakeRect("A", row.transform(), {0, 0}, {0, 0});
  MakeRect("B", row.transform(), {0, 0}, {0, 0});
  Frame();
  EXPECT_FLOAT_EQ(a.rect().width, 200);
  row.SetSizeDelta({600, 100});
  EXPECT_FLOAT_EQ(a.rect().width, 200);  // not yet
  Frame();
  EXPECT_FLOAT_EQ(a.rect().width, 300);
}

TEST_F(RectTransformTest, CopiedTemplateKeepsItsLayoutAndState) {
  RectTransform& row = MakeRect("Row", root(), {300, 200}, {400, 80});
  row.SetAnchors({0, 1}, {1, 1});
  row.SetAnchoredPosition({0, -40});
  auto& fill = row.gameObject().AddComponent<Image>();
  fill.SetFillAmount(0.25f);
  auto& label =
      MakeRect("Label", row.transform(), {0, 0}, {10, 10}).gameObject().AddComponent<Text>();
  label.SetText("<color=red>x2</color>");
  // The copy goes under the same parent as the source; with equal anchors, position and size, both
  // must cover the same screen rectangle. The child label has to come along too, with its markup
  // intact.
  engine::GameObject& copy = engine::Instantiate(row.gameObject(), &root());
  const auto* copied = copy.GetComponent<RectTransform>();
  EXPECT_EQ(copied->anchorMin(), glm::vec2(0, 1));
  EXPECT_EQ(copied->anchoredPosition(), glm::vec2(0, -40));
  EXPECT_EQ(copied->ScreenRect(), row.ScreenRect());
  EXPECT_FLOAT_EQ(copy.GetComponent<Image>()->fillAmount(), 0.25f);
  EXPECT_EQ(copy.transform().GetChild(0)->GetComponent<Text>()->text(), "<color=red>x2</color>");
}

}  // namespace
}  // namespace zorrel::ui
