/*
 * Calls open, close, hide and destroy on presenters directly and checks what each leaves behind:
 * the status, the journal entries and the view's canvas group. Presenters come from the manager,
 * which makes them with their views in the fixture's scene. Opening and closing are tasks that may
 * need frames, whereas hiding and destroying act within the call.
 */
#include "screens/base/BaseScreenPresenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "tests/screens/ScreenFixture.h"

namespace zorrel::screens::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using S = ScreenStatus;

class Presenters : public ScreenFixture {
 public:
  // Fetches the presenter without opening it, so tests start from Closed. The frames let its view
  // be created.
  ScreenA& A() {
    auto task = manager().GetScreen<ScreenA>();
    Step(2);
    return *task.GetResult();
  }
  float Alpha(IScreenPresenter& p) {
    return p.CurrentTransform()->gameObject().GetComponent<ui::CanvasGroup>()->alpha;
  }
  // Steps just when the task is unfinished, so an operation that completes at once uses no frame.
  void Run(async::Task<> task) {
    if (!task.IsDone())
      Step(2);
    EXPECT_TRUE(task.IsDone());
  }
};

TEST_F(Presenters, TheStatusTableRowByRow) {
  ScreenA& a = A();
  EXPECT_EQ(a.ScreenStatus(), S::Closed) << "a new presenter";
  struct Row {
    const char* operation;
    S from;
    S to;
    std::vector<std::string> journal;
  };
  // The rows form a chain in which each starts from the status the one before left, so they cannot
  // be reordered alone. Opening an open screen binds again and closing a hidden one disposes
  // again, while repeating a close, hide or destroy journals nothing.
  const Row rows[] = {
      {"open", S::Closed, S::Opened, {"ScreenA bind"}},
      {"open", S::Opened, S::Opened, {"ScreenA bind"}},
      {"close", S::Opened, S::Closed, {"ScreenA dispose"}},
      {"close", S::Closed, S::Closed, {}},
      {"hide", S::Closed, S::Hide, {"ScreenA dispose"}},
      {"hide", S::Hide, S::Hide, {}},
      {"open", S::Hide, S::Opened, {"ScreenA bind"}},
      {"hide", S::Opened, S::Hide, {"ScreenA dispose"}},
      {"close", S::Hide, S::Closed, {"ScreenA dispose"}},
      {"destroy", S::Closed, S::Destroyed, {"ScreenA dispose"}},
      {"destroy", S::Destroyed, S::Destroyed, {}},
      {"open", S::Destroyed, S::Destroyed, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.operation) + " from " + std::to_string(int(row.from)));
    ASSERT_EQ(a.ScreenStatus(), row.from);
    // Each row is compared with the entries of its own operation alone.
    Journal().clear();
    const std::string op = row.operation;
    if (op == "open")
      Run(a.OpenViewAsync());
    if (op == "close")
      Run(a.CloseViewAsync());
    if (op == "hide")
      a.HideView();
    // Once its view is gone the manager lets the presenter go: no frame runs after a destroy.
    if (op == "destroy")
      a.DestroyView();
    if (row.to != S::Destroyed)
      Step();
    EXPECT_EQ(a.ScreenStatus(), row.to);
    EXPECT_EQ(Journal(), row.journal);
  }
}

TEST_F(Presenters, OpeningShowsTheViewAndHidingTurnsItInvisibleAtOnce) {
  ScreenA& a = A();
  EXPECT_EQ(Alpha(a), 0) << "invisible from its creation";
  Run(a.OpenViewAsync());
  EXPECT_EQ(Alpha(a), 1);
  a.HideView();
  // No frame runs between the hide and this check, so the change must be immediate.
  EXPECT_EQ(Alpha(a), 0);
}

TEST_F(Presenters, AHalfShownViewTakesNoTouchAndAFullyShownOneDoes) {
  ScreenA& a = A();
  Run(a.OpenViewAsync());
  // The same pointer is read again after closing, which works because a closed screen keeps its
  // view.
  auto* group = a.CurrentTransform()->gameObject().GetComponent<ui::CanvasGroup>();
  EXPECT_TRUE(group->blocksRaycasts) << "alpha 1";
  Run(a.CloseViewAsync());
  EXPECT_FALSE(group->blocksRaycasts) << "alpha 0";
}

TEST_F(Presenters, AModelIsKeptBetweenOpeningsAndNoModelIsWarnedAbout) {
  engine::LogCapture capture;
  auto first = manager().OpenScreen<Counter, std::shared_ptr<int>>(nullptr);
  Step(3);
  EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "Counter don't have Model!!!"));
  EXPECT_THAT(Journal(), IsEmpty()) << "opened unbound";
  Counter* counter = first.GetResult();
  ASSERT_NE(counter, nullptr);
  Run(counter->OpenViewAsync(std::make_shared<int>(3)));
  // With no new model the kept one is bound again, hence the second "Counter bind 3".
  Run(counter->OpenViewAsync(nullptr));
  EXPECT_THAT(Journal(), ElementsAre("Counter bind 3", "Counter bind 3"));
}

TEST_F(Presenters, TheScreenIdCarriesTheSceneTheViewWasMadeIn) {
  // The id is the scene's name, a slash and the view's class name.
  EXPECT_EQ(A().ScreenId(), "Test/ProbeView");
  // The document must exist before the director loads the scene by this name.
  AddTestScene("Other");
  auto load = project().Resolve<SceneDirector>().LoadSingleSceneBySceneManagerAsync("Other");
  Step(3);
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  // The single load replaced the first scene, so the screen is asked for again and its view is
  // made in "Other".
  auto again = manager().GetScreen<ScreenA>();
  Step(2);
  ASSERT_TRUE(again.IsDone());
  EXPECT_EQ(again.GetResult()->ScreenId(), "Other/ProbeView");
}

TEST_F(Presenters, AMissingParentIsLoggedAndTheViewStays) {
  ScreenA& a = A();
  engine::Transform* before = a.GetViewParent();
  // Starts capturing after the presenter exists, so messages from its creation cannot satisfy the
  // check.
  engine::LogCapture capture;
  a.SetViewParent(nullptr);
  EXPECT_TRUE(capture.Contains("is null"));
  // A null parent is refused as a whole: the view is not detached from the old one.
  EXPECT_EQ(a.GetViewParent(), before);
}

}  // namespace
}  // namespace zorrel::screens::testing
