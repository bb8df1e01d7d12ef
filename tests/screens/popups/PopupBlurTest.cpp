/*
 * Checks how the blur behind popups follows the popups that open, hide and close. The fixture
 * builds a blur source, a blurred image and a close button that is a child of the image, and hands
 * them to the blur manager on the fixture's signal bus. Tests then open popups through the screen
 * manager, or fire the popup and scene signals by hand, step some frames, and look at where the
 * image hangs and which picture it shows. The later tests press the buttons of the confirmation
 * popup and compare callbacks and click sounds.
 */
#include "screens/popups/PopupBlurBackgroundManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "screens/popups/NotificationPopupPresenter.h"
#include "tests/screens/ScreenFixture.h"

namespace zorrel::screens::testing {

// Of the flags after the view key, the first asks for blur and the second for closing on a tap
// outside. OtherBlurPopup sets only the one and TapPopup only the other, so each behaviour is seen
// by itself.
ZORREL_PROBE_SCREEN(OtherBlurPopup, BasePopupPresenter,
                    (PopupInfoAttribute("OtherBlurPopupView", true, false, false)))
ZORREL_PROBE_SCREEN(TapPopup, BasePopupPresenter,
                    (PopupInfoAttribute("TapPopupView", false, true, false)))
// A popup class without its attribute; opened by code of its own, never by the manager.
class BarePopup final : public BasePopupPresenter<ProbeView> {
 public:
  using BasePopupPresenter::BasePopupPresenter;
  async::Task<> BindData() override { co_return; }
};
// Reflected without a PopupInfoAttribute, unlike the popups above. The warning test looks for this
// class name in the log.
ZORREL_REFLECT(BarePopup)

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// The test scene with the popup blur of a game scene: the blurred image with the close button
// under it, and the blur source on the UI camera.
class Blur : public ScreenFixture {
 public:
  // Source, image and button all start switched off, so a test that finds one of them on knows
  // that the manager did it. The manager's references are set before Init.
  Blur() {
    AddViewTemplate("OtherBlurPopupView");
    AddViewTemplate("TapPopupView");
    engine::GameObject& camera = Make("UI Camera");
    source = &camera.AddComponent<ui::BlurSource>();
    source->SetEnabled(false);
    engine::GameObject& imageObject = Make("Blur Image", manager().RootUICanvas()->gameObject());
    imageObject.AddComponent<ui::RectTransform>();
    image = &imageObject.AddComponent<ui::BlurredImage>();
    image->source = source;
    image->SetEnabled(false);
    engine::GameObject& buttonObject = Make("Close Button", imageObject);
    buttonObject.AddComponent<ui::RectTransform>();
    close = &buttonObject.AddComponent<ui::Button>();
    buttonObject.SetActive(false);
    blur = &Make("PopupBlurBackgroundManager").AddComponent<PopupBlurBackgroundManager>();
    blur->blurImage = image;
    blur->btnClose = close;
    blur->blurSource = source;
    blur->Init(bus());
  }

  // Steps one frame on each call and gives null when the presenter is not ready after it. Calling
  // it before OpenScreen gets the loading out of the way, so the opening that follows can be timed
  // to the frame.
  template <class T>
  T* Loaded() {
    auto task = manager().GetScreen<T>();
    Step();
    return task.IsDone() ? task.GetResult() : nullptr;
  }
  bool BlurShows() const { return image->isActiveAndEnabled(); }
  // Index 0 makes the image the first child of the popup's view, before the view's own children.
  bool UnderViewOf(IScreenPresenter* popup) const {
    return popup != nullptr && image->transform().parent() == popup->CurrentTransform() &&
           image->transform().GetSiblingIndex() == 0;
  }
  bool CloseButtonShown() const { return close->gameObject().activeSelf(); }

  ui::BlurSource* source = nullptr;
  ui::BlurredImage* image = nullptr;
  ui::Button* close = nullptr;
  PopupBlurBackgroundManager* blur = nullptr;
};

TEST_F(Blur, APopupShowsOverAStillOfTheScreenBelowTakenBeforeItsViewShowed) {
  Open<ScreenA>();
  Loaded<BlurPopup>();
  // Read after the loading step. The Loaded call after OpenScreen steps the single frame that
  // follows, so a picture taken in it carries frame + 1.
  const auto frame = host().time().frameCount;
  manager().OpenScreen<BlurPopup>().Forget();
  BlurPopup* popup = Loaded<BlurPopup>();
  EXPECT_TRUE(UnderViewOf(popup));
  EXPECT_TRUE(BlurShows());
  ASSERT_TRUE(image->shown().has_value());
  EXPECT_EQ(image->shown()->frame, frame + 1) << "the frame in which it opened";
  EXPECT_THAT(image->shown()->visible, Contains(::testing::HasSubstr("ScreenAView")));
  EXPECT_THAT(image->shown()->visible, Not(Contains(::testing::HasSubstr("BlurPopupView"))));
  EXPECT_FALSE(source->enabled());
  EXPECT_EQ(Loaded<ScreenA>()->ScreenStatus(), ScreenStatus::Hide) << "it stops drawing";
  EXPECT_FALSE(CloseButtonShown());
}

// A hides while B already owns the blur, so the manager has to tell whose hiding it hears of;
// otherwise A's would switch off the blur B has just taken.
TEST_F(Blur, APopupOverABlurredPopupTakesTheBlurAndGivesItBackWhenItCloses) {
  auto* a = Open<BlurPopup>();
  auto* b = Open<OtherBlurPopup>();
  EXPECT_EQ(a->ScreenStatus(), ScreenStatus::Hide) << "A hid under B's blur";
  EXPECT_EQ(blur->CurrentPopup(), b);
  EXPECT_TRUE(UnderViewOf(b));
  EXPECT_TRUE(BlurShows()) << "A's hiding leaves B's blur";

  b->CloseView();
  Step(3);
  EXPECT_EQ(a->ScreenStatus(), ScreenStatus::Opened) << "the screen manager reopened A";
  EXPECT_EQ(blur->CurrentPopup(), a);
  EXPECT_TRUE(UnderViewOf(a));
  EXPECT_TRUE(BlurShows());

  a->CloseView();
  Step(3);
  EXPECT_EQ(blur->CurrentPopup(), nullptr);
  EXPECT_FALSE(BlurShows());
  // Once the last popup has closed the image hangs under no view at all.
  EXPECT_EQ(image->transform().parent(), nullptr);
}

TEST_F(Blur, ANewBlurStopsTheOneStillBeingTaken) {
  int shown = 0;
  const Subscription counted = bus().Subscribe<PopupBlurBgShowedSignal>(
      [&shown](const PopupBlurBgShowedSignal&) { ++shown; });
  // Both presenters are loaded first, so the two openings below fall into the same frame and the
  // second meets a picture still on its way.
  Loaded<BlurPopup>();
  auto* b = Loaded<OtherBlurPopup>();
  manager().OpenScreen<BlurPopup>().Forget();
  manager().OpenScreen<OtherBlurPopup>().Forget();  // before the first picture is in
  Step(3);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(UnderViewOf(b));
}

// The button is a child of the image, so the image has to move under the popup even though it
// stays disabled; the button travels with it.
TEST_F(Blur, APopupWithoutBlurThatClosesOnATapOutsideGetsTheButton) {
  auto* tap = Open<TapPopup>();
  EXPECT_FALSE(BlurShows());
  EXPECT_TRUE(UnderViewOf(tap)) << "the image moves under it all the same";
  EXPECT_TRUE(CloseButtonShown());
  close->Press();
  Step(3);
  EXPECT_EQ(tap->ScreenStatus(), ScreenStatus::Closed);
  EXPECT_FALSE(CloseButtonShown());

  // Over a popup whose blur shows it takes that blur, still showing the earlier picture.
  Open<BlurPopup>();
  // The serial tells one picture from another. An equal serial after the second popup opens means
  // that no new picture was taken.
  const int picture = image->shown()->serial;
  tap = Open<TapPopup>();
  EXPECT_TRUE(UnderViewOf(tap));
  EXPECT_TRUE(BlurShows());
  EXPECT_EQ(image->shown()->serial, picture);
}

// With the button forced on, the press really arrives, so it is the popup's own setting that keeps
// it open and not a hidden button.
TEST_F(Blur, ATapOutsideAPopupThatDoesNotCloseOnItDoesNothing) {
  auto* popup = Open<BlurPopup>();
  close->gameObject().SetActive(true);  // left visible by mistake
  close->Press();
  Step(3);
  EXPECT_EQ(popup->ScreenStatus(), ScreenStatus::Opened);
}

TEST_F(Blur, APopupClassWithoutItsAttributeGetsNoBlurAndIsLoggedOnce) {
  engine::LogCapture capture;
  BarePopup bare(bus());
  // The screen manager does not open this popup, so the test gives it a view and fires the signals
  // itself.
  bare.SetView(Make("BareView").AddComponent<ProbeView>());
  bus().Fire(PopupShowedSignal{&bare});
  bus().Fire(PopupShowedSignal{&bare});
  Step(2);
  EXPECT_EQ(capture.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(capture.Contains("BarePopup has no PopupInfoAttribute"));
  EXPECT_FALSE(BlurShows());
  EXPECT_FALSE(CloseButtonShown());
  close->gameObject().SetActive(true);
  close->Press();  // nothing to close, nothing to crash
  // Fired while bare, a local of this test, is still alive; the blur manager belongs to the
  // fixture and outlives it.
  bus().Fire(PopupHiddenSignal{&bare});
}

TEST_F(Blur, APopupDroppedWithItsScenesPresentersCountsAsClosed) {
  Open<BlurPopup>();
  ASSERT_TRUE(BlurShows());
  bus().Fire(StartLoadingNewSceneSignal{});
  Step(2);  // the manager lets go of its presenters
  EXPECT_EQ(blur->CurrentPopup(), nullptr);
  // The popup no longer exists, so the signal carries null, and CurrentPopup is null as well. The
  // blur still has to end on it.
  bus().Fire(PopupHiddenSignal{nullptr});
  EXPECT_FALSE(BlurShows()) << "the popup owning the blur is gone, so the blur goes";
  EXPECT_EQ(image->transform().parent(), nullptr);
}

// The openings's routine is cut off halfway by the load. What counts is that the three frames
// after it run through.
TEST_F(Blur, ASceneLoadWhileTheBlurIsBeingTakenEndsTheRoutine) {
  Loaded<BlurPopup>();
  manager().OpenScreen<BlurPopup>().Forget();  // the routine waits for the end of the frame
  LoadTestScene("Next");
  Step(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Next");
}

// ---- The confirmation popup -----------------------------------------------------------------

class Notice : public Blur {
 public:
  // Reads the popup's template from the assets directory instead of using a probe view, so the
  // button getters work on that layout.
  Notice() {
    std::ifstream file(zorrel::testing::AssetsDir() / "Templates" / "UIPopupNotice.json");
    std::stringstream text;
    text << file.rdbuf();
    templates_["UIPopupNotice"] = serial::ParseJson(text.str(), "UIPopupNotice");
  }

  // Each callback notes its own name, so calls holds both which ones ran and in what order. The
  // lambdas capture the fixture and must not outlive it.
  std::shared_ptr<NotificationPopupModel> Model(NotificationType type) {
    auto model = std::make_shared<NotificationPopupModel>();
    model->Title = "Are you sure?";
    model->Content = "Do you really want to quit?";
    model->Type = type;
    model->OkAction = [this] { calls.push_back("ok"); };
    model->OkNoticeAction = [this] { calls.push_back("notice"); };
    model->CancelAction = [this] { calls.push_back("cancel"); };
    model->CloseAction = [this] { calls.push_back("close"); };
    return model;
  }
  NotificationPopupPresenter* OpenNotice(std::shared_ptr<NotificationPopupModel> model) {
    auto task = manager().OpenScreen<NotificationPopupPresenter>(std::move(model));
    Step(30);  // through the intro
    return task.IsDone() ? task.GetResult() : nullptr;
  }
  // A press once the intro has let go of the input.
  void Tap(ui::Button* button) {
    // ASSERT_NE returns from Tap alone; the calling test goes on.
    ASSERT_NE(button, nullptr);
    Step(30);
    button->Press();
    Step(3);
  }

  std::vector<std::string> calls;
};

struct ButtonRow {
  const char* name;
  NotificationType type;
  // A getter and not a button, since the view exists only once the test has opened the popup.
  ui::Button* (NotificationPopupUIView::*button)() const;
  std::vector<std::string> calls;
  int clicks;
};
std::ostream& operator<<(std::ostream& out, const ButtonRow& row) {
  return out << row.name;
}
class NoticeButtons : public Notice, public ::testing::WithParamInterface<ButtonRow> {};

TEST_P(NoticeButtons, RunTheirCallbacksOncePerPressAfterAnyNumberOfOpenings) {
  const ButtonRow& row = GetParam();
  NotificationPopupPresenter* popup = OpenNotice(Model(row.type));
  ASSERT_NE(popup, nullptr);
  OpenNotice(nullptr);  // opened again while open: binds again
  popup->CloseView();
  Step(30);
  // Drops whatever the first opening and closing noted, so only the press below counts.
  calls.clear();
  OpenNotice(Model(row.type));
  NotificationPopupUIView* view = popup->View.Get();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->NoticeObj()->activeSelf(), row.type == NotificationType::Option);
  EXPECT_EQ(view->CloseObj()->activeSelf(), row.type == NotificationType::Close);
  audio().played.clear();

  // The parentheses are needed because a call binds tighter than ->*.
  Tap((view->*row.button)());
  EXPECT_EQ(calls, row.calls);
  EXPECT_EQ(audio().played, std::vector<std::string>(row.clicks, "button_click"));
  Step(30);
  EXPECT_EQ(popup->ScreenStatus(), ScreenStatus::Closed);
}

// Both OK buttons go through the cancel path before their own callback. OkNotice gives close,
// cancel, notice and two click sounds, while Cancel stops after close, cancel and one sound.
const ButtonRow kButtonRows[] = {
    {"OK", NotificationType::Close, &NotificationPopupUIView::BtnOk, {"close", "cancel", "ok"}, 2},
    {"OkNotice",
     NotificationType::Option,
     &NotificationPopupUIView::BtnOkNotice,
     {"close", "cancel", "notice"},
     2},
    {"Cancel",
     NotificationType::Option,
     &NotificationPopupUIView::BtnCancel,
     {"close", "cancel"},
     1},
};
INSTANTIATE_TEST_SUITE_P(Rows, NoticeButtons, ::testing::ValuesIn(kButtonRows));

TEST_F(Notice, BackTwiceThenOnePressQuitsOnce) {
  input::InputSystem::Current().PressBack();
  Step(3);
  input::InputSystem::Current().PressBack();
  Step(3);
  auto* popup = Loaded<NotificationPopupPresenter>();
  ASSERT_NE(popup, nullptr);
  EXPECT_THAT(manager().ActiveScreens(), ElementsAre(popup));
  ui::Button* notice = popup->View->BtnOkNotice();
  // Bindings that only added listeners would give 2 here, and one press would then run the
  // callback twice.
  EXPECT_EQ(notice->onClick.ListenerCount(), 1) << "each binding wires the buttons afresh";
  Tap(notice);
  EXPECT_TRUE(host().quitRequested());
}

}  // namespace
}  // namespace zorrel::screens::testing
