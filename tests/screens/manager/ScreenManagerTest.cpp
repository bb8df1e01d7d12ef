/*
 * Runs the screen manager against the canvas and templates of ScreenFixture, through opening,
 * closing, failed loads, scene changes and the back key. The state under test is the stack of
 * active screens from bottom to top, the current and previous screen, the presenters' status and
 * the root a view hangs under; Journal adds the order of binds and disposals. Requests finish over
 * later frames, so the tests step the host before they read a loaded result. The plain stack rules
 * sit in one table, and the remaining tests cover timing, failures and input.
 */
#include "screens/manager/ScreenManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/input/InputSystem.h"
#include "screens/popups/NotificationPopupPresenter.h"
#include "tests/screens/ScreenFixture.h"

namespace zorrel::screens::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string NameOf(const IScreenPresenter* p) {
  return p ? detail::RunTimeClassName(*p) : "none";
}

class Screens : public ScreenFixture {
 public:
  std::vector<std::string> Stack() {
    std::vector<std::string> names;
    for (IScreenPresenter* p : manager().ActiveScreens())
      names.push_back(NameOf(p));
    return names;
  }
  template <class T>
  T* Cached() {
    auto task = manager().GetScreen<T>();
    // Does not wait: a request that is not finished yet gives null, and a presenter that is loaded
    // comes back at once.
    return task.IsDone() ? task.GetResult() : nullptr;
  }
};

// One event and the state it has to leave. The stack lists the screens bottom first, and a
// presenter that is missing from statuses is not checked.
struct StackRow {
  const char* event;
  std::function<void(Screens&)> play;
  std::vector<std::string> stack;
  std::string current;
  std::string previous;
  std::map<std::string, ScreenStatus> statuses;
};

class StackRules : public Screens {
 public:
  void Play(const StackRow& row) {
    SCOPED_TRACE(row.event);
    row.play(*this);
    Step(2);
    EXPECT_EQ(Stack(), row.stack);
    EXPECT_EQ(NameOf(manager().CurrentActiveScreen().Value()), row.current);
    EXPECT_EQ(NameOf(manager().PreviousActiveScreen()), row.previous);
    for (const auto& [name, status] : row.statuses) {
      IScreenPresenter* p = nullptr;
      // GetScreen needs the type at compile time, so names are mapped by hand; a name with no
      // branch here leaves null and fails the assertion below.
      if (name == "ScreenA")
        p = Cached<ScreenA>();
      if (name == "ScreenB")
        p = Cached<ScreenB>();
      if (name == "PopupP")
        p = Cached<PopupP>();
      // ASSERT leaves Play alone, so the caller still cleans up and goes on with the next row.
      ASSERT_NE(p, nullptr) << name;
      EXPECT_EQ(p->ScreenStatus(), status) << name;
    }
  }
};

TEST_F(StackRules, EachEventLeavesTheStackTheRulesSay) {
  using S = ScreenStatus;
  const StackRow rows[] = {
      {"a screen over a screen",
       [](Screens& f) {
         f.Open<ScreenA>();
         f.Open<ScreenB>();
       },
       {"ScreenA", "ScreenB"},
       "ScreenB",
       "ScreenA",
       {{"ScreenA", S::Hide}, {"ScreenB", S::Opened}}},
      {"a popup over a screen",
       [](Screens& f) {
         f.Open<ScreenA>();
         f.Open<PopupP>();
       },
       {"ScreenA", "PopupP"},
       "PopupP",
       "ScreenA",
       {{"ScreenA", S::Opened}, {"PopupP", S::Opened}}},
      {"the blurred background in place",
       [](Screens& f) {
         f.Open<ScreenA>();
         f.Open<BlurPopup>();
         // The test fires this signal itself. ScreenA ends hidden, where under the plain popup
         // above it stays opened.
         f.bus().Fire(PopupBlurBgShowedSignal{});
       },
       {"ScreenA", "BlurPopup"},
       "BlurPopup",
       "ScreenA",
       {{"ScreenA", S::Hide}}},
      {"an overlay popup",
       [](Screens& f) {
         f.Open<ScreenA>();
         auto* overlay = f.Open<OverlayPopup>();
         // Checked inside the event because a row has no column for the view's parent.
         EXPECT_EQ(overlay->GetViewParent(), f.Root("Overlay"));
       },
       {"ScreenA", "OverlayPopup"},
       "OverlayPopup",
       "ScreenA",
       {{"ScreenA", S::Opened}}},
      {"a screen that closes the previous one",
       [](Screens& f) {
         f.Open<ScreenA>();
         // ScreenA is closed rather than hidden, so it leaves the stack and there is no previous
         // screen.
         f.Open<Replacing>();
       },
       {"Replacing"},
       "Replacing",
       "none",
       {{"ScreenA", S::Closed}}},
      {"the top screen closes",
       [](Screens& f) {
         f.Open<ScreenA>();
         f.Open<ScreenB>();
         f.manager().CloseCurrentScreen().Forget();
       },
       {"ScreenA"},
       "ScreenA",
       "none",
       {{"ScreenA", S::Opened}, {"ScreenB", S::Closed}}},
      {"a lower screen closes",
       [](Screens& f) {
         f.Open<ScreenA>();
         f.Open<PopupP>();
         // ScreenA leaves the stack but is still reported as previous, so previous is not simply
         // the entry below the top.
         f.Cached<ScreenA>()->CloseViewAsync().Forget();
       },
       {"PopupP"},
       "PopupP",
       "ScreenA",
       {{"ScreenA", S::Closed}, {"PopupP", S::Opened}}},
      {"a hidden lower screen opened again",
       [](Screens& f) {
         f.Open<ScreenA>();
         f.Open<ScreenB>();
         // Moves the existing entry to the top instead of adding another: A, B becomes B, A.
         f.Open<ScreenA>();
       },
       {"ScreenB", "ScreenA"},
       "ScreenA",
       "ScreenB",
       {{"ScreenA", S::Opened}, {"ScreenB", S::Hide}}},
      {"a view destroyed",
       [](Screens& f) {
         f.Open<ScreenA>();
         f.Open<ScreenB>();
         // A destroyed view, unlike a closed one, is forgotten as the previous screen too.
         f.Cached<ScreenA>()->DestroyView();
       },
       {"ScreenB"},
       "ScreenB",
       "none",
       {{"ScreenB", S::Opened}}},
      {"a scene load",
       [](Screens& f) {
         f.Open<ScreenA>();
         f.Open<PopupP>();
         f.bus().Fire(StartLoadingNewSceneSignal{});
       },
       {},
       "none",
       "none",
       {}},
  };
  for (const StackRow& row : rows) {
    Play(row);
    // All rows share one manager, so each must hand an empty stack to the next.
    manager().CleanUpAllScreen();
    Step();
  }
}

TEST_F(Screens, ClosingTheTopPopupMakesTheScreenBelowCurrentWithoutBindingAgain) {
  Open<ScreenA>();
  Open<PopupP>();
  // Drops the entries from opening, so that a second bind of ScreenA would stand out.
  Journal().clear();
  std::vector<std::string> currents;
  // Subscribing reports the present value at once, hence the leading PopupP; the value passes
  // through null before ScreenA becomes current.
  Subscription watch = manager().CurrentActiveScreen().Subscribe(
      [&](IScreenPresenter* p) { currents.push_back(NameOf(p)); });
  manager().CloseCurrentScreen().Forget();
  Step(2);
  EXPECT_THAT(currents, ElementsAre("PopupP", "none", "ScreenA"));
  EXPECT_THAT(Journal(), ElementsAre("PopupP dispose"));
  EXPECT_EQ(Cached<PopupP>()->GetViewParent(), Root("Closed"));
}

TEST_F(Screens, TwoRequestsInOneFrameMakeOnePresenterAndOneView) {
  auto first = manager().OpenScreen<ScreenA>();
  auto second = manager().OpenScreen<ScreenA>();
  Step(3);
  ASSERT_TRUE(first.IsDone() && second.IsDone());
  EXPECT_EQ(first.GetResult(), second.GetResult());
  EXPECT_EQ(Root("Show")->childCount(), 1);
  // Both requests share one load and one view, but each of them binds.
  EXPECT_THAT(Journal(), ElementsAre("ScreenA bind", "ScreenA bind"));
}

TEST_F(Screens, AFailedLoadIsForgottenSoTheNextRequestLoadsAgain) {
  engine::LogCapture capture;
  auto failed = manager().OpenScreen<MissingView>();
  Step(2);
  ASSERT_TRUE(failed.IsDone());
  EXPECT_TRUE(failed.IsFaulted());
  // The template exists from here on; a remembered failure would still fault the second request.
  AddViewTemplate("NoSuchView");
  auto retried = manager().OpenScreen<MissingView>();
  Step(3);
  ASSERT_TRUE(retried.IsDone());
  EXPECT_NE(retried.GetResult(), nullptr);
}

TEST_F(Screens, ATypeThatIsNoPresenterFailsWithTheArgumentError) {
  // ProbeView is a view and no presenter; the error is stored in the task and thrown when its
  // result is read.
  auto task = manager().GetScreen<ProbeView>();
  ASSERT_TRUE(task.IsDone());
  try {
    task.GetResult();
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "The provided type ProbeView does not implement IScreenPresenter.");
  }
}

TEST_F(Screens, ALoadPendingAcrossASceneLoadEndsInNothing) {
  engine::LogCapture capture;
  // No frame is stepped before the scene changes, so the load is still under way.
  auto pending = manager().OpenScreen<ScreenA>();
  LoadTestScene("Next");  // the old scene and its container go before the view arrives
  Step(3);
  ASSERT_TRUE(pending.IsDone());
  EXPECT_EQ(pending.GetResult(), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogType::Error, "The ScreenA screen does not exist"));
  EXPECT_TRUE(Stack().empty());
  auto fresh = manager().OpenScreen<ScreenA>();
  Step(3);
  ASSERT_TRUE(fresh.IsDone());
  ASSERT_NE(fresh.GetResult(), nullptr);
  EXPECT_EQ(fresh.GetResult()->GetViewParent(), Root("Show")) << "under the new scene's canvas";
}

TEST_F(Screens, AModelOfAnotherTypeFailsTheCall) {
  // Counter expects a shared pointer to int. The mismatch compiles and shows up when the result is
  // read; the next call proves the presenter can still be bound.
  auto wrong = manager().OpenScreen<Counter, std::string>("seven");
  Step(3);
  ASSERT_TRUE(wrong.IsDone());
  EXPECT_THROW(wrong.GetResult(), InvalidCastException);
  auto right = manager().OpenScreen<Counter, std::shared_ptr<int>>(std::make_shared<int>(7));
  Step(3);
  EXPECT_THAT(Journal(), Contains("Counter bind 7"));
}

TEST_F(Screens, CloseAllWithAScreenAndAPopupReopensNothing) {
  Open<ScreenA>();
  Open<PopupP>();
  manager().CloseAllScreen();
  // Read before any frame passes: the current screen is cleared within the call. Closing just the
  // popup would have made ScreenA current again.
  EXPECT_EQ(manager().CurrentActiveScreen().Value(), nullptr);
  Step(3);
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(Cached<ScreenA>()->ScreenStatus(), ScreenStatus::Closed);
  EXPECT_EQ(Cached<PopupP>()->ScreenStatus(), ScreenStatus::Closed);
  EXPECT_EQ(Cached<ScreenA>()->GetViewParent(), Root("Closed"));
  EXPECT_EQ(Cached<PopupP>()->GetViewParent(), Root("Closed"));
}

class BackKey : public Screens {
 protected:
  void Back() {
    input::InputSystem::Current().PressBack();
    Step(3);
  }
  NotificationPopupPresenter* Quit() { return Cached<NotificationPopupPresenter>(); }
};

TEST_F(BackKey, WithNothingOpenItAsksToQuitOnceAndAgainOnlyBinds) {
  engine::LogCapture capture;
  Back();
  EXPECT_TRUE(capture.Contains(engine::LogType::Log, "Show popup confirm quit app"));
  ASSERT_NE(Quit(), nullptr);
  EXPECT_EQ(Quit()->ScreenStatus(), ScreenStatus::Opened);
  EXPECT_EQ(Quit()->GetViewParent(), Root("Overlay"));
  ASSERT_NE(Quit()->CurrentModel(), nullptr);
  EXPECT_EQ(Quit()->CurrentModel()->Title, "Are you sure?");
  EXPECT_EQ(Quit()->CurrentModel()->Type, NotificationType::Option);
  // The question is now the single entry, so it is asked again instead of being closed, and the
  // stack does not grow.
  Back();
  EXPECT_THAT(Stack(), ElementsAre("NotificationPopupPresenter"));
  Quit()->CurrentModel()->OkNoticeAction();
  EXPECT_TRUE(host().quitRequested());
}

// With one entry in the stack the key asks to quit; with two it closes the top one. Here the count
// goes 1, 2, 1, 2: the question opens, closes and opens again.
TEST_F(BackKey, OverOnePopupTheQuestionOpensThenCloses) {
  Open<PopupP>();
  Back();
  EXPECT_THAT(Stack(), ElementsAre("PopupP", "NotificationPopupPresenter"));
  Back();
  EXPECT_THAT(Stack(), ElementsAre("PopupP"));
  Back();
  EXPECT_THAT(Stack(), ElementsAre("PopupP", "NotificationPopupPresenter"));
}

TEST_F(BackKey, WithTwoScreensItClosesTheTopOne) {
  engine::LogCapture capture;
  Open<ScreenA>();
  Open<ScreenB>();
  Back();
  EXPECT_TRUE(capture.Contains(engine::LogType::Log, "Close last screen"));
  EXPECT_THAT(Stack(), ElementsAre("ScreenA"));
  EXPECT_FALSE(capture.Contains(engine::LogType::Log, "Show popup confirm quit app"))
      << "nothing else opens";
}

TEST_F(Screens, TheInstallerHandsTheSceneCanvasToTheManagerAndAnEmptyOneLeavesIt) {
  RootUICanvas* canvas = manager().RootUICanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(manager().CurrentRootScreen()->gameObject().name(), "Show");
  EXPECT_EQ(manager().CurrentHiddenRoot()->gameObject().name(), "Closed");
  EXPECT_EQ(manager().CurrentOverlayRoot()->gameObject().name(), "Overlay");
  // A scene whose installer has no canvas leaves the roots where they were.
  scenes_["Bare"] = serial::Json::parse(R"({ "name": "Bare", "objects": [
      { "name": "SceneContext", "components": [ { "type": "SceneContext" },
        { "type": "BaseSceneInstaller" } ] } ] })");
  // Additive loading keeps the first scene and its canvas alive, so the manager's roots stay
  // valid.
  engine::SceneManager::LoadScene("Bare", engine::LoadSceneMode::Additive);
  EXPECT_EQ(manager().RootUICanvas(), canvas);
}

TEST_F(Screens, ACanvasWithoutRootsParentsEveryScreenUnderItself) {
  engine::GameObject& canvas = Make("Plain");
  // No roots are assigned, so each of the three falls back to the canvas's own transform.
  auto& root = canvas.AddComponent<RootUICanvas>();
  EXPECT_EQ(root.RootUIShowTransform(), &canvas.transform());
  EXPECT_EQ(root.RootUIClosedTransform(), &canvas.transform());
  EXPECT_EQ(root.RootUIOverlayTransform(), &canvas.transform());
}

}  // namespace
}  // namespace zorrel::screens::testing
