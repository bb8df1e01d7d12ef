/*
 * Checks UIController, whose static functions show and hide pages found by their type, and whose
 * events report each stage. The pages here report back as real ones do: each starts a delayed call
 * and tells the controller when its animation is over, which ends the opening or closing. Pages
 * and event listeners write to one shared journal, so a test can compare the exact order of
 * events. The last tests cover tablet detection, placing UI markers over world objects, and
 * fitting panels to the screen's safe area.
 */
#include "core/template/ui/UIController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tween/Tween.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/HostFixture.h"

namespace zorrel::core {
namespace {

using Journal = std::vector<std::string>;

// A page whose show and hide animations take a set time, writing what happens to a journal.
class TimedPage : public UIPage {
 public:
  // Has to be set before the controller initialises or shows the page, because Write follows it
  // without a check.
  Journal* journal = nullptr;
  std::string label;
  float showTime = 0.3f;
  float hideTime = 0.3f;

  void Initialise() override { Write("init"); }
  // The opening event is raised at once and the opened event after showTime. The controller learns
  // that the page is open only from the page's own OnPageOpened call.
  void PlayShowAnimation() override {
    Write(IsPageDisplayed() ? "show while displayed" : "show");
    UIController::OnPageOpenedAnimation(*this);
    // The delayed call may outlive the page, so it holds a Ref instead of this and does nothing
    // once the page has been destroyed.
    engine::Ref<TimedPage> self(this);
    Tween::DelayedCall(showTime, [self] {
      if (self)
        UIController::OnPageOpened(*self);
    });
  }
  // OnPageClosed is what ends the closing. Until it comes after hideTime, the page still counts as
  // displayed.
  void PlayHideAnimation() override {
    Write("hide");
    engine::Ref<TimedPage> self(this);
    Tween::DelayedCall(hideTime, [self] {
      if (self)
        UIController::OnPageClosed(*self);
    });
  }

 private:
  void Write(const std::string& what) { journal->push_back(label + " " + what); }
};
// Pages are looked up by type, so two pages in one controller need two types even though they
// behave alike.
class HudPage final : public TimedPage {};
class RevivePage final : public TimedPage {};

class PageController : public zorrel::testing::HostFixture {
 protected:
  // Members are initialised in the order they are declared. The journal and root come before the
  // pages because AddPage uses both, and the subscriptions come last, so they are destroyed before
  // the journal their listeners write to.
  Journal journal;
  engine::GameObject& root = Make("MainCanvas");
  UIController& controller = root.AddComponent<UIController>();
  HudPage& hud = AddPage<HudPage>("Hud");
  RevivePage& revive = AddPage<RevivePage>("Revive");
  std::vector<Subscription> subscriptions;

  // Journal and label are filled in here, before SetUp runs the controller's initialisation, which
  // already writes through them.
  template <class T>
  T& AddPage(const std::string& name) {
    engine::GameObject& object = Make(name, root);
    object.AddComponent<ui::RectTransform>();
    object.AddComponent<ui::Canvas>();
    object.AddComponent<ui::GraphicRaycaster>();
    T& page = object.AddComponent<T>();
    page.journal = &journal;
    page.label = name;
    return page;
  }

  void SetUp() override {
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>();
    root.AddComponent<ui::CanvasScaler>();
    // The list has to be filled before the two initialising calls, since it tells the controller
    // which pages it has.
    controller.pages = {&hud, &revive};
    controller.Initialise();
    controller.InitialisePages();
    auto write = [this](const char* what) {
      return [this, what](UIPage& page, std::type_index) {
        // The cast holds because each page reported in these tests derives from TimedPage.
        journal.push_back(static_cast<TimedPage&>(page).label + " " + what);
      };
    };
    subscriptions.push_back(UIController::SubscribeOnPageOpenedAnimation(write("opening")));
    subscriptions.push_back(UIController::SubscribeOnPageOpened(write("opened")));
    subscriptions.push_back(UIController::SubscribeOnPageClosed(write("closed")));
    // Drops the init entries, so each test's journal starts with its own actions.
    journal.clear();
  }
};

TEST_F(PageController, PagesStartHiddenAndShowWithTheirAnimation) {
  EXPECT_EQ(UIController::GetPage<HudPage>(), &hud);
  EXPECT_FALSE(hud.IsPageDisplayed());
  EXPECT_FALSE(hud.Canvas()->enabled());

  UIController::ShowPage<HudPage>();
  EXPECT_TRUE(hud.IsPageDisplayed());
  EXPECT_TRUE(hud.Canvas()->enabled());
  UIController::ShowPage<HudPage>();  // already shown: no second animation
  // Half a second outlasts the 0.3-second show animation, including a second one had the repeated
  // call started it.
  StepSeconds(0.5f);
  EXPECT_EQ(journal, (Journal{"Hud show", "Hud opening", "Hud opened"}));
}

TEST_F(PageController, TwoPagesClosingAtOnceEachRunTheirOwnCallback) {
  UIController::ShowPage<HudPage>();
  UIController::ShowPage<RevivePage>();
  StepSeconds(0.5f);
  journal.clear();

  // The page hidden first takes longer to close, so the closing order is the reverse of the
  // calling order. A callback kept in one shared place would run for the wrong page here.
  hud.hideTime = 0.6f;
  revive.hideTime = 0.2f;
  UIController::HidePage<HudPage>([this] { journal.push_back("Hud callback"); });
  // The page stays displayed while its hide animation plays; only its raycaster is switched off
  // straight away.
  EXPECT_TRUE(hud.IsPageDisplayed());
  EXPECT_FALSE(hud.GraphicRaycaster()->enabled());  // closing pages take no input
  UIController::HidePage<RevivePage>([this] { journal.push_back("Revive callback"); });
  StepSeconds(1.0f);

  // For each page the closed event comes before the callback given to HidePage, and Revive
  // finishes at 0.2 seconds, well before Hud at 0.6.
  EXPECT_EQ(journal, (Journal{"Hud hide", "Revive hide", "Revive closed", "Revive callback",
                              "Hud closed", "Hud callback"}));
  EXPECT_FALSE(hud.IsPageDisplayed());
  EXPECT_FALSE(revive.Canvas()->enabled());
}

TEST_F(PageController, HidingAHiddenPageCallsBackAtOnceWithoutAnimation) {
  bool called = false;
  UIController::HidePage<HudPage>([&] { called = true; });
  // No time has been stepped, so the callback ran inside HidePage itself.
  EXPECT_TRUE(called);
  EXPECT_TRUE(journal.empty());
}

TEST_F(PageController, ResetUnloadsOnlyDisplayedPages) {
  UIController::ShowPage<HudPage>();
  UIController::ResetPages();
  // Nothing is stepped after the reset, so the page is hidden at once and not at the end of an
  // animation.
  EXPECT_FALSE(hud.IsPageDisplayed());
  EXPECT_FALSE(hud.Canvas()->enabled());
}

TEST_F(PageController, DestroyingTheControllerForgetsPagesCallbacksAndListeners) {
  UIController::ShowPage<HudPage>();
  StepSeconds(0.5f);
  bool called = false;
  // The hide animation needs 0.3 seconds, so this callback is still waiting when the controller is
  // destroyed.
  UIController::HidePage<HudPage>([&] { called = true; });
  engine::Object::Destroy(&root);
  Step();
  EXPECT_EQ(UIController::Current(), nullptr);
  EXPECT_EQ(UIController::GetPage<HudPage>(), nullptr);
  EXPECT_EQ(UIController::MainCanvas(), nullptr);

  // A page of the next scene closing does not run the old scene's callback or listeners.
  engine::GameObject& next = Make("NextHud");
  next.AddComponent<ui::Canvas>();
  // It has the same type as the old page, the very key under which the old callback was waiting.
  HudPage& page = next.AddComponent<HudPage>();
  page.journal = &journal;
  journal.clear();
  UIController::OnPageClosed(page);
  EXPECT_FALSE(called);
  EXPECT_TRUE(journal.empty());
}

TEST_F(PageController, TabletsAreLargeAndSquareEnough) {
  struct Case {
    int width, height;
    float dpi;
    bool tablet;
  };
  // Size is the diagonal in pixels divided by the dpi: 1536 by 2048 has a diagonal of 2560, which
  // at 256 dpi is 10 inches. The 5-inch screen has the same 4:3 shape and is still no tablet, so
  // shape alone does not decide. The third case shows that a ratio of exactly 1.7 is already too
  // long.
  const Case cases[] = {
      {1536, 2048, 256, true},     // 10 inches, 4:3
      {1290, 2796, 460, false},    // 6.7 inches, 19.5:9
      {700, 1190, 197.3f, false},  // 7 inches, exactly 1.7
      {1200, 1600, 400, false},    // 5 inches, 4:3
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIController::GetTabletStage(c.width, c.height, c.dpi), c.tablet) << c.width;

  render::Screen::SetSize(1536, 2048, 256);
  // Runs again because the tablet flag and the scaler's match value have to be worked out from the
  // new screen size. A match of 1 scales the canvas by height alone.
  controller.Initialise();
  EXPECT_TRUE(UIController::IsTablet());
  EXPECT_EQ(UIController::CanvasScaler()->matchWidthOrHeight, 1.0f);
}

TEST_F(PageController, MarkersBehindTheCameraArePulledOntoItsNearPlane) {
  engine::GameObject& eye = Make("Camera");
  eye.SetTag("MainCamera");
  auto& camera = eye.AddComponent<render::Camera>();
  // The camera did not exist when SetUp initialised the controller, so it is initialised once more
  // to pick the camera up.
  controller.Initialise();
  engine::GameObject& target = Make("Target");

  target.transform().SetPosition({1, 0, 5});
  const glm::vec3 front = UIController::FixUIElementToWorld(target.transform(), {0, 0, 0});
  EXPECT_EQ(front, glm::vec3(glm::vec2(camera.WorldToScreenPoint({1, 0, 5})), 0));

  // Projecting a point behind the camera divides by a negative depth and would mirror it to the
  // other side. Here (1, 0, -5) is treated as (1, 0, 1), on the near plane, so the marker stays
  // right of the centre.
  target.transform().SetPosition({1, 0, -5});
  const glm::vec3 behind = UIController::FixUIElementToWorld(target.transform(), {0, 0, 0});
  const glm::vec3 onPlane = camera.WorldToScreenPoint({1, 0, 1});
  EXPECT_NEAR(behind.x, onPlane.x, 1e-3f);
  EXPECT_NEAR(behind.y, onPlane.y, 1e-3f);
  EXPECT_GT(behind.x, camera.WorldToScreenPoint({0, 0, 1}).x);  // not mirrored
}

TEST_F(PageController, PanelsFitUnderTheNotchOnlyAtTheTopAndRight) {
  render::Screen::SetSize(1000, 2000);
  // The safe area runs from 50 to 950 across and from 100 to 1900 upwards. On a screen of 1000 by
  // 2000 its far corner is (0.95, 0.95), which the panel's upper anchor takes. The near corner
  // would be (0.05, 0.05), but the lower anchor stays at zero.
  render::Screen::SetSafeArea({50, 100, 900, 1800});
  auto& area = root.AddComponent<NotchSaveArea>();
  auto& panel = Make("TopBar", root).AddComponent<ui::RectTransform>();
  panel.SetAnchors({0, 0}, {1, 1});
  area.safePanels = {&panel};
  // Handed over before InitialisePages, which fits the panels as part of its work.
  controller.notchSaveArea = area;
  controller.InitialisePages();
  EXPECT_EQ(panel.anchorMax(), glm::vec2(0.95f, 0.95f));
  EXPECT_EQ(panel.anchorMin(), glm::vec2(0, 0));

  // With ConformY off, the vertical anchor goes back to the full height while the horizontal one
  // still follows the safe area.
  area.ConformY = false;
  area.ApplySafeArea(render::Screen::safeArea());
  EXPECT_EQ(panel.anchorMax(), glm::vec2(0.95f, 1.0f));
  // Moves the anchor off the fitted value by hand, so that a repeated fitting would show up as
  // 0.95.
  panel.SetAnchorMax({1, 1});
  area.Refresh();  // nothing changed on the screen since: nothing is applied
  EXPECT_EQ(panel.anchorMax(), glm::vec2(1, 1));
}

}  // namespace
}  // namespace zorrel::core
