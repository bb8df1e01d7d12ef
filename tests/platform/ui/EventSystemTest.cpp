/*
 * Drives the event system with simulated touches and counts the clicks that reach button
 * listeners. Input calls only queue up a gesture step; the Frame that follows lets the event
 * system act on it, so a press and its release get a frame each. The tests cover which element
 * takes a touch, when a press turns into a drag, what switched-off parts do, and how listeners may
 * be removed while a click is being delivered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/ScrollRect.h"

namespace zorrel::ui {
namespace {

using testing::UiTest;

class EventSystemTest : public UiTest {};

// The button is 200 x 100 around (540, 960), so it spans 440 to 640 across and 910 to 1010 up. The
// second tap at (100, 100) falls outside and must leave the count at 1.
TEST_F(EventSystemTest, TapClicksTheButtonUnderTheFingerOnce) {
  Button& button = MakeButton("Play", root(), {540, 960});
  int clicks = 0;
  auto sub = button.onClick.AddListener([&] { ++clicks; });
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  Tap({100, 100});  // beside it
  EXPECT_EQ(clicks, 1);
}

// Two buttons lie on top of each other and the front one sits inside nested groups. A row with
// both results false means that the front button took the touch without clicking; a row with only
// backClicks set means that the touch went through. The first two rows differ in alpha alone and
// give the same result, and the last row repeats the half alpha with blocking on, so
// blocksRaycasts is what decides.
TEST_F(EventSystemTest, CanvasGroupsDecideWhetherAButtonClicksOrTheTouchPassesThrough) {
  struct Case {
    const char* what;
    float alpha;
    bool blocksRaycasts;
    bool interactable;
    bool innerIgnoresParents;
    bool frontClicks;
    bool backClicks;
  };
  const Case cases[] = {
      // A view below full alpha lets touches through to what is behind it.
      {"faded view", 0.5f, false, true, false, false, true},
      {"touches blocked", 1, false, true, false, false, true},
      // Not interactable: the touch is taken but nothing clicks.
      {"locked", 1, true, false, false, false, false},
      {"locked parent, inner group ignores it", 1, true, false, true, true, false},
      // Alpha alone does not stop touches: a fading toast can still be tapped.
      {"fading but blocking", 0.5f, true, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Creation order matters: Back comes first, so the later sibling Panel and its children lie in
    // front of it. Panel is as large as the canvas, Inner is centred in it, and (200, 200) is the
    // middle of the 400 x 400 Inner, which puts Front at (540, 960) as well, right over Back.
    Button& back = MakeButton("Back", root(), {540, 960}, {600, 600});
    RectTransform& panel = MakeRect("Panel", root(), {540, 960}, {1080, 1920});
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.alpha = c.alpha;
    group.blocksRaycasts = c.blocksRaycasts;
    group.interactable = c.interactable;
    RectTransform& inner = MakeRect("Inner", panel.transform(), {540, 960}, {400, 400});
    // Only this case gets a second group. It cuts Front off from the locked Panel group, so the
    // button clicks although its ancestor is not interactable.
    if (c.innerIgnoresParents)
      inner.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
    Button& front = MakeButton("Front", inner.transform(), {200, 200});
    int frontClicks = 0, backClicks = 0;
    auto a = front.onClick.AddListener([&] { ++frontClicks; });
    auto b = back.onClick.AddListener([&] { ++backClicks; });
    Tap(front.GetComponent<RectTransform>()->ScreenPoint());
    EXPECT_EQ(frontClicks, c.frontClicks ? 1 : 0);
    EXPECT_EQ(backClicks, c.backClicks ? 1 : 0);
    // Both trees have to go before the next case, or their buttons would still lie under the same
    // touch point. Destroying Panel takes Inner and Front with it.
    engine::Object::DestroyImmediate(&panel.gameObject());
    engine::Object::DestroyImmediate(&back.gameObject());
  }
}

TEST_F(EventSystemTest, ListenerRemovedInsideItsOwnClickRunsOnceAndTheOthersStillRun) {
  Button& button = MakeButton("Claim", root(), {540, 960});
  std::vector<int> calls;
  // Declared apart from the AddListener call because the listener captures the handle by reference
  // and resets it while running. The first tap records 1 and 2, the second only 2.
  Subscription first;
  first = button.onClick.AddListener([&] {
    calls.push_back(1);
    first.Reset();
  });
  auto second = button.onClick.AddListener([&] { calls.push_back(2); });
  Tap({540, 960});
  Tap({540, 960});
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(button.onClick.ListenerCount(), 1);
}

// The first listener empties the list while the click is still being delivered. The second must
// not run in that same click, nor on the next tap, when no listener is left.
TEST_F(EventSystemTest, ClearingListenersInsideAClickSkipsTheRest) {
  Button& button = MakeButton("Once", root(), {540, 960});
  int later = 0;
  auto first = button.onClick.AddListener([&] { button.onClick.RemoveAllListeners(); });
  auto second = button.onClick.AddListener([&] { ++later; });
  Tap({540, 960});
  Tap({540, 960});
  EXPECT_EQ(later, 0);
}

TEST_F(EventSystemTest, PressThatMovesPastTheDragThresholdIsADragNotAClick) {
  // A scroll view whose rows are buttons: a short wobble still taps, a swipe scrolls.
  RectTransform& viewport = MakeRect("Viewport", root(), {540, 960}, {1080, 1000});
  viewport.gameObject().AddComponent<Image>();
  auto& scroll = viewport.gameObject().AddComponent<ScrollRect>();
  scroll.horizontal = false;
  scroll.inertia = false;
  RectTransform& content = MakeRect("Content", viewport.transform(), {540, 500}, {1080, 3000});
  // Anchored to the full width of the viewport's top edge, so the width in SetSizeDelta is now a
  // difference from the parent: 0 means 1080 wide, while keeping 1080 would give 2160. With the
  // pivot at the top, position 0 lines the content up with the top of the viewport.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 3000});
  content.SetAnchoredPosition({0, 0});
  scroll.content = &content;
  Button& row = MakeButton("Row", content.transform(), {540, -100}, {1000, 200});
  row.GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
  // The position has to be set again, as it now counts from the content's top left corner: the
  // row's centre is 100 below the top.
  row.GetComponent<RectTransform>()->SetAnchoredPosition({540, -100});
  int clicks = 0;
  auto sub = row.onClick.AddListener([&] { ++clicks; });
  const glm::vec2 at = row.GetComponent<RectTransform>()->ScreenPoint();
  const int threshold = EventSystem::current()->pixelDragThreshold;

  input.Down(at);
  Frame();
  // Two pixels short of the threshold, read from the event system so that the test follows its
  // setting. The release still counts as a click and the content has not moved.
  input.Move(at + glm::vec2(0, static_cast<float>(threshold) - 2));
  Frame();
  input.Up(at + glm::vec2(0, static_cast<float>(threshold) - 2));
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);

  input.Down(at);
  Frame();
  // Well past the threshold: the scroll view takes over the press, so the click count stays at the
  // 1 from the first gesture. The content follows the finger by exactly 300, out of the 2000 units
  // by which it is taller than the viewport; inertia is off so that nothing is added after the
  // release.
  input.Move(at + glm::vec2(0, 300));
  Frame();
  EXPECT_TRUE(scroll.isDragging());
  input.Up(at + glm::vec2(0, 300));
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(content.anchoredPosition().y, 300);
  EXPECT_LT(scroll.verticalNormalizedPosition(), 1);
}

// The button spans 140 to 940 across, so the release at 700 is still on it. The click is lost
// because of the 300 pixels travelled, not because the finger left the button.
TEST_F(EventSystemTest, SwipeOverAPlainButtonDoesNotClickEither) {
  Button& button = MakeButton("Big", root(), {540, 960}, {800, 800});
  int clicks = 0;
  auto sub = button.onClick.AddListener([&] { ++clicks; });
  input.Down({400, 960});
  Frame();
  input.Move({700, 960});
  Frame();
  input.Up({700, 960});
  Frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, SwitchedOffEventSystemTakesNoTouchesAndForgetsThePress) {
  Button& button = MakeButton("Play", root(), {540, 960});
  int clicks = 0;
  auto sub = button.onClick.AddListener([&] { ++clicks; });
  EventSystem* system = EventSystem::current();
  input.Down({540, 960});
  Frame();
  system->SetEnabled(false);  // a transition locks input mid-press
  input.Up({540, 960});
  Frame();
  system->SetEnabled(true);
  Frame();
  // The release came while the system was off, so the press must not be completed once it is back
  // on. The tap that follows shows that no leftover press gets in the way of a new one.
  EXPECT_EQ(clicks, 0);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, HigherSortedCanvasTakesTheTouchAndReportsThePointerOverUi) {
  Button& under = MakeButton("Under", root(), {540, 960});
  Canvas& popup = MakeCanvas("Popup", 10);
  Button& over = MakeButton("Over", popup.transform(), {540, 960});
  int underClicks = 0, overClicks = 0;
  auto a = under.onClick.AddListener([&] { ++underClicks; });
  auto b = over.onClick.AddListener([&] { ++overClicks; });
  input.Down({540, 960});
  Frame();
  // Asked between press and release, while the pointer is still down on the popup's button.
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
  input.Up({540, 960});
  Frame();
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(underClicks, 0);
  // Without the popup canvas, the same point reaches the button below it.
  popup.SetEnabled(false);
  Tap({540, 960});
  EXPECT_EQ(underClicks, 1);
  input.Down({10, 10});
  Frame();
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, NonInteractableButtonShowsDisabledAndPressFromCodeIsIgnored) {
  Button& button = MakeButton("Buy", root(), {540, 960});
  int clicks = 0;
  auto sub = button.onClick.AddListener([&] { ++clicks; });
  button.interactable = false;
  EXPECT_EQ(button.currentSelectionState(), SelectionState::Disabled);
  // Press has to obey the interactable flag just as a touch does. Neither this call nor the tap
  // counts, so the single click at the end comes from the second Press.
  button.Press();
  Tap({540, 960});
  EXPECT_EQ(clicks, 0);
  button.interactable = true;
  button.Press();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace zorrel::ui
