/*
 * Drives the loading screen through the static GameLoading sequence and through its own
 * scene-change calls, then reads the result off the label, bar, dots and canvas group. Reported
 * progress raises a ceiling, the bar grows towards it frame by frame, and the fade-out starts once
 * loading has finished and the bar is full. Timing matters throughout, so the tests step the host
 * by known amounts and check values shortly before and after a fade should end.
 */
#include "boot/startup/LoadingGraphics.h"

#include <gtest/gtest.h>

#include "boot/startup/GameLoading.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "tests/support/HostFixture.h"

namespace zorrel::core::testing {
namespace {

// The loading screen as the loading scene builds it: a canvas group over a label, a bar and
// the dots.
class LoadingScreen : public zorrel::testing::HostFixture {
 protected:
  LoadingScreen() {
    engine::GameObject& canvas = Make("Loading Canvas");
    // The canvas stays inactive while it is built, so the screen component wakes at the last line,
    // with its four references already set. Adding it to an active object would start it with them
    // still null.
    canvas.SetActive(false);
    group = &canvas.AddComponent<ui::CanvasGroup>();
    label = &Make("Text", canvas).AddComponent<ui::Text>();
    bar = &Make("Bar", canvas).AddComponent<ui::Image>();
    bar->SetFillAmount(0);
    dots = &Make("Dots", canvas);
    dots->SetActive(false);
    screen = &canvas.AddComponent<boot::LoadingGraphics>();
    screen->loadingText = label;
    screen->loadingSlider = bar;
    screen->dotGroup = dots;
    screen->canvasGroup = group;
    canvas.SetActive(true);
  }
  // With no steps listed the whole progress is the message's own, so it reports `state` as is.
  void Report(float state, const std::string& message = "Loading") {
    boot::GameLoading::SetLoadingMessage(message);
    boot::GameLoading::UpdateProgress(state);
  }
  // A load with no steps and no scene finishes at once.
  static void Finish() { boot::GameLoading::SimpleLoad(); }
  // Steps until the bar is full (bounded, so a bar that never fills fails the test); false when
  // the screen began to fade before that.
  bool StaysUpUntilFull() {
    for (int frames = 0; bar->fillAmount() < 1 && frames < 1000; ++frames) {
      // Looked at before each step, so a fade that starts while the bar is still short of full is
      // caught in the frame it shows.
      if (group->alpha != 1)
        return false;
      Step();
    }
    return bar->fillAmount() >= 1;
  }

  ui::CanvasGroup* group = nullptr;
  ui::Text* label = nullptr;
  ui::Image* bar = nullptr;
  engine::GameObject* dots = nullptr;
  boot::LoadingGraphics* screen = nullptr;
};

TEST_F(LoadingScreen, ComesUpWithItsDotsAFifthOfProgressAndTheLoadingMessage) {
  EXPECT_EQ(boot::LoadingGraphics::Instance(), screen);
  EXPECT_TRUE(dots->activeSelf());
  EXPECT_FLOAT_EQ(screen->currentMaxProgress, 0.2f);
  EXPECT_EQ(label->text(), "Loading");
  EXPECT_EQ(screen->gameObject().scene().name(), "DontDestroyOnLoad");
}

TEST_F(LoadingScreen, BarGrowsOneWidthASecondAndStopsAtTheHighestReportedProgress) {
  Step(6);
  EXPECT_NEAR(bar->fillAmount(), 6 * kFrame, 1e-4);
  // Far more frames than the ceiling of 0.2 needs. The bar adds a whole frame's step while it is
  // below the ceiling, so it may end past it by less than one step.
  Step(60);
  EXPECT_GE(bar->fillAmount(), 0.2f);
  EXPECT_LT(bar->fillAmount(), 0.2f + kFrame + 1e-4f) << "never more than a step ahead";

  Report(0.5f, "Blueprints");
  Report(0.3f, "Records");
  EXPECT_FLOAT_EQ(screen->currentMaxProgress, 0.5f) << "progress never goes back";
  EXPECT_EQ(label->text(), "Records");
  const float before = bar->fillAmount();
  // Six steps of 0.05 add 0.3. From about 0.2 the fifth ends near 0.45, still below the ceiling of
  // 0.5, so the sixth is added in full too.
  Step(6, 0.05f);
  EXPECT_NEAR(bar->fillAmount(), before + 0.3f, 1e-4) << "the frame's own step, not a fixed one";
}

TEST_F(LoadingScreen, FinishWaitsForAFullBarThenFadesOutInRealTime) {
  Report(1.0f, "Done");
  Finish();
  EXPECT_FALSE(dots->activeSelf());
  EXPECT_TRUE(StaysUpUntilFull());

  // With the time scale at 0, scaled time stands still, so a fade that used it would never move.
  // Half the alpha is gone after 0.3 s, which puts the whole fade at about 0.6 s; 0.3 + 0.35 s is
  // past its end.
  engine::Time::SetTimeScale(0);
  StepSeconds(0.3f);
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  StepSeconds(0.35f);
  EXPECT_FLOAT_EQ(group->alpha, 0);
}

// The fade-in is quicker than the fade-out: half way at 0.25 s and done by 0.55 s. "Map" is
// reported in the middle of it, and its text is replaced when the fade-in ends.
TEST_F(LoadingScreen, SceneChangeFadesInThenBackOut) {
  group->alpha = 0;
  screen->OnStartLoadingScene();
  EXPECT_FLOAT_EQ(screen->currentMaxProgress, 0);
  StepSeconds(0.25f);
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  Report(0.7f, "Map");
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_EQ(label->text(), "Loading") << "the fade-in ends on the loading message";

  screen->OnFinishLoadingScene();
  EXPECT_FALSE(dots->activeSelf());
  StepSeconds(0.65f);
  EXPECT_FLOAT_EQ(group->alpha, 0);
}

// An empty bar needs about 1 s to fill and the fade about 0.6 s more, so at 1.0 s the screen still
// blocks touches and at 1.65 s it has let go of them.
TEST_F(LoadingScreen, TakesTouchesWhileUpAndLetsThemThroughOnceFadedOut) {
  Report(1);
  Finish();
  StepSeconds(1.0f);
  EXPECT_TRUE(group->blocksRaycasts) << "still full or fading out";
  StepSeconds(0.65f);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->blocksRaycasts);
  screen->OnStartLoadingScene();
  EXPECT_TRUE(group->blocksRaycasts) << "from the start of a scene change";
  StepSeconds(0.55f);
  screen->OnFinishLoadingScene();
  StepSeconds(0.65f);
  EXPECT_FALSE(group->blocksRaycasts);
}

// The loading events are reached through static functions and outlive the screen, so a
// subscription left behind would call into a destroyed component.
TEST_F(LoadingScreen, DestroyedScreenHearsTheLoadingSequenceNoMore) {
  engine::Object::DestroyImmediate(&screen->gameObject());
  EXPECT_EQ(boot::LoadingGraphics::Instance(), nullptr);
  EXPECT_FALSE(boot::GameLoading::OnLoading().HasSubscribers());
  EXPECT_FALSE(boot::GameLoading::OnLoadingFinished().HasSubscribers());
}

}  // namespace
}  // namespace zorrel::core::testing
