/*
 * Checks how screen transitions play their animation, hold input back and give it back, first with
 * a unit ended by hand and then with tween, timeline and animator units. The transition component
 * starts its unit, and the task it returns ends with the animation unless waiting is switched off.
 * Input counts as locked while there is no current event system. The last test takes a real popup
 * through opening and closing with its own template and tweens.
 */
#include "screens/transitions/UIScreenTransition.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "boot/startup/NoConnectionPopupPresenter.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Timeline.h"
#include "platform/engine/Debug.h"
#include "platform/tween/TweenComponent.h"
#include "platform/ui/EventSystem.h"
#include "screens/transitions/AnimatorTransition.h"
#include "screens/transitions/TimelinePlayerTransition.h"
#include "screens/transitions/TweenTransition.h"
#include "tests/screens/ScreenFixture.h"

namespace zorrel::screens::testing {
namespace {

// A unit whose animation ends when the test says (or fails).
class ManualUnit final : public TransitionAnimationUnit {
 public:
  int plays = 0;
  bool fail = false;
  // Makes a new task for every play and waits on it, so the play stays open until End is called. A
  // failure is thrown only after that wait, when the transition is already under way and holds the
  // input lock.
  async::Task<> PlayAnimation(std::string) override {
    ++plays;
    NewAnimationTask();
    co_await WaitAnimationTask();
    if (fail)
      throw std::runtime_error("the animation broke");
  }
  // Resumes the waiting play within this call, which is why the tests can check the result without
  // stepping a frame.
  void End() { CompleteAnimationTask(); }
};

class Transitions : public ScreenFixture {
 public:
  // Plain pointers into the scene: they are good only while the object lives.
  struct View {
    engine::GameObject* object;
    UIScreenTransition* transition;
    ManualUnit* unit;
  };
  View MakeView() {
    engine::GameObject& object = Make("View");
    auto& unit = object.AddComponent<ManualUnit>();
    auto& transition = object.AddComponent<UIScreenTransition>();
    transition.transitionAnimationUnit = &unit;
    return {&object, &transition, &unit};
  }
  bool InputOn() { return ui::EventSystem::current() != nullptr; }
};

TEST_F(Transitions, ClosingDuringTheIntroDropsTheOutroAndUnlocksAtTheIntrosEnd) {
  View v = MakeView();
  auto intro = v.transition->PlayIntroAnim();
  EXPECT_FALSE(InputOn());
  // An outro asked for while the intro runs does not reach the unit, so the play count stays at 1.
  // Its early end must not release the lock, which belongs to the intro.
  auto outro = v.transition->PlayOutroAnim();
  EXPECT_TRUE(outro.IsDone()) << "dropped at once";
  EXPECT_EQ(v.unit->plays, 1);
  EXPECT_FALSE(InputOn());
  v.unit->End();
  EXPECT_TRUE(intro.IsDone());
  EXPECT_TRUE(InputOn());
}

TEST_F(Transitions, WithoutWaitingTheCallEndsAtOnceWhileInputStaysLocked) {
  View v = MakeView();
  // Affects only the task handed to the caller. The lock still follows the unit and is held until
  // the animation really ends.
  v.transition->waitTransition = false;
  auto intro = v.transition->PlayIntroAnim();
  EXPECT_TRUE(intro.IsDone());
  EXPECT_FALSE(InputOn());
  v.unit->End();
  EXPECT_TRUE(InputOn());
}

TEST_F(Transitions, WithoutTheLockInputIsNeverTouched) {
  View v = MakeView();
  v.transition->lockInput = false;
  auto intro = v.transition->PlayIntroAnim();
  EXPECT_TRUE(InputOn());
  v.unit->End();
  EXPECT_TRUE(intro.IsDone());
}

TEST_F(Transitions, AFailingUnitIsLoggedAndGivesInputBack) {
  View v = MakeView();
  v.unit->fail = true;
  engine::LogCapture capture;
  auto intro = v.transition->PlayIntroAnim();
  // The unit throws here. The transition has to log the error, end its task normally and release
  // the lock, or the player would be left without input.
  v.unit->End();
  EXPECT_TRUE(intro.IsDone());
  EXPECT_TRUE(InputOn());
  EXPECT_TRUE(capture.Contains(engine::LogType::Error, "the animation broke"));
}

TEST_F(Transitions, AViewDestroyedMidIntroGivesInputBack) {
  View v = MakeView();
  // Nobody waits for this play, and the unit is not ended either. The lock has to be released by
  // the destruction alone.
  v.transition->PlayIntroAnim().Forget();
  EXPECT_FALSE(InputOn());
  engine::Object::Destroy(v.object);
  Step();
  EXPECT_TRUE(InputOn());
}

TEST_F(Transitions, OverlappingTransitionsKeepInputOffUntilTheLastEnds) {
  View a = MakeView();
  View b = MakeView();
  a.transition->PlayOutroAnim().Forget();
  b.transition->PlayOutroAnim().Forget();
  // The locks overlap: the first release must not switch input on while another transition still
  // holds it.
  a.unit->End();
  EXPECT_FALSE(InputOn()) << "the second still runs";
  b.unit->End();
  EXPECT_TRUE(InputOn());
}

TEST_F(Transitions, TweenDataWithoutTargetsPlaysTheOwnersTweensOfItsNameOnce) {
  engine::GameObject& object = Make("Tweened");
  auto& group = object.AddComponent<ui::CanvasGroup>();
  group.alpha = 0;
  auto& fade = object.AddComponent<tween::TweenComponent>();
  fade.id = "Intro";
  fade.kind = tween::TweenKind::Fade;
  fade.endValue = glm::vec4(1);
  fade.duration = 1.0f;
  fade.ease = tween::Ease::Linear;
  auto& other = object.AddComponent<tween::TweenComponent>();
  other.id = "Outro";
  other.kind = tween::TweenKind::Fade;
  // Kept from starting by itself, as it would move the same alpha as the fade under test.
  other.autoPlay = false;
  auto& unit = object.AddComponent<TweenTransition>();
  unit.tweenAnimations.resize(2);
  // Has no targets, so the tweens are looked up on the unit's own object, with a warning.
  unit.tweenAnimations[0].animationType = "Intro";
  unit.tweenAnimations[1].animationType = "Twice";
  // The same object listed twice, to show that a tween found again is not added a second time.
  unit.tweenAnimations[1].targetObjects = {&object, &object};
  engine::LogCapture capture;
  unit.SetupAnim();
  EXPECT_TRUE(capture.Contains(engine::LogType::Warning,
                               "No target game objects specified for tween animations Intro"));
  ASSERT_EQ(unit.tweenAnimations[0].tweens.size(), 1u) << "only the tweens named Intro";
  // Setup takes over the start: a tween left on auto play would run before the transition asks for
  // it.
  EXPECT_FALSE(fade.autoPlay);
  unit.tweenAnimations[1].animationType = "Intro";
  unit.tweenAnimations[1].SetupTweens(object);
  EXPECT_EQ(unit.tweenAnimations[1].tweens.size(), 1u) << "found twice, counted once";

  auto play = unit.PlayAnimation("Intro");
  // Eight frames of 1/16 s are half of the one-second linear fade, so alpha is 0.5. The next eight
  // finish it.
  Step(8, 1.0f / 16);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-4);
  Step(8, 1.0f / 16);
  EXPECT_TRUE(play.IsDone());
  EXPECT_FLOAT_EQ(group.alpha, 1);
  EXPECT_TRUE(unit.PlayAnimation("Unknown").IsDone()) << "no data: at once";
}

TEST_F(Transitions, ATimelineStoppedByOtherCodeEndsTheTransition) {
  engine::GameObject& object = Make("Timed");
  auto& player = object.AddComponent<animation::TimelinePlayer>();
  player.playableAsset = std::make_shared<animation::TimelineAsset>();
  // A marker at 10 s keeps the timeline running far beyond the few frames stepped, so only the
  // Stop below can end the play.
  player.playableAsset->AddTrack("Marks", animation::TrackType::Marker)
      .markers.push_back({10.0, "", {}});
  auto& unit = object.AddComponent<TimelinePlayerTransition>();
  unit.directorAnimations.push_back({"Intro", &player});
  unit.SetupAnim();
  auto play = unit.PlayAnimation("Intro");
  Step(3);
  EXPECT_FALSE(play.IsDone());
  player.Stop();
  // Done inside the Stop call, with no frame needed in between.
  EXPECT_TRUE(play.IsDone());
}

TEST_F(Transitions, TheAnimatorEndIsReadOnlyAfterItUpdatedSinceTheTrigger) {
  engine::GameObject& object = Make("Animated");
  auto controller = std::make_shared<animation::AnimatorController>();
  controller->parameters.push_back({"Intro", animation::ParameterType::Trigger, 0});
  animation::AnimatorLayerDef layer;
  layer.defaultState = "Idle";
  layer.states.push_back({"Idle", 0.1f, 1, false, {}});
  layer.states.push_back({"Shown", 0.5f, 1, false, {}});
  layer.transitions.push_back(
      {"", "Shown", {{"Intro", animation::ConditionMode::If, 0}}, 0, false, 1});
  controller->layers.push_back(layer);
  auto& animator = object.AddComponent<animation::Animator>();
  animator.controller = controller;
  auto& unit = object.AddComponent<AnimatorTransition>();
  unit.animator = &animator;
  Step(30);  // the idle state has long ended
  // The trigger is set, but the animator has not updated yet and still shows the finished idle
  // state. Reading the end now would complete the intro before it began.
  auto play = unit.PlayAnimation("Intro");
  Step(2);
  EXPECT_FALSE(play.IsDone()) << "the ended idle state does not end the intro";
  Step(40);
  EXPECT_TRUE(play.IsDone());
}

TEST_F(Transitions, TheNoConnectionPopupOpensAndClosesWithItsTweens) {
  templates_["NoConnectionPopupView"] = engine::SceneDocuments::ReadFile(
      zorrel::testing::AssetsDir() / "Templates" / "NoConnectionPopupView.json");
  // An entry is added only when the key is not yet known, so an existing one is left as it is.
  if (!assets::Addressables::Current().IsValidKey("NoConnectionPopupView")) {
    assets::Addressables::Current().AddEntry(
        {"NoConnectionPopupView", "", "GameObject", {}, serial::Json::object()});
  }
  int tries = 0;
  auto open = manager().OpenScreen<boot::NoConnectionPopupPresenter, std::function<void()>>(
      [&tries] { ++tries; });
  Step(3);
  EXPECT_FALSE(open.IsDone()) << "the intro runs";
  // The screen can already be fetched while its intro runs, which gives the test access to the
  // view in the middle of the fade.
  auto cached = manager().GetScreen<boot::NoConnectionPopupPresenter>();
  ASSERT_TRUE(cached.IsDone());
  boot::NoConnectionPopupPresenter* popup = cached.GetResult();
  ASSERT_NE(popup, nullptr);
  engine::GameObject& view = popup->CurrentTransform()->gameObject();
  EXPECT_EQ(popup->GetViewParent(), Root("Show"));
  auto* group = view.GetComponent<ui::CanvasGroup>();
  engine::Transform* panel = view.transform().Find("Panel");
  // Only bounds are checked here, since the exact value depends on how many of the three frames
  // went into loading.
  EXPECT_LT(group->alpha, 1) << "fading in";
  EXPECT_LT(panel->localScale().x, 1);
  EXPECT_FALSE(InputOn());
  StepSeconds(0.4f);
  EXPECT_TRUE(open.IsDone());
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FLOAT_EQ(panel->localScale().x, 1);
  EXPECT_TRUE(InputOn());

  // One press has two effects: the callback runs at once and the popup begins to close.
  popup->View->tryAgainBtn->Press();
  EXPECT_EQ(tries, 1);
  Step();
  EXPECT_LT(group->alpha, 1) << "fading out";
  StepSeconds(0.3f);
  EXPECT_EQ(popup->ScreenStatus(), ScreenStatus::Closed);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  // The outro shrinks the panel to 0.8 and not to nothing. The view is kept under the "Closed"
  // root, so its parts can still be read here.
  EXPECT_NEAR(panel->localScale().x, 0.8f, 1e-4);
  EXPECT_EQ(popup->GetViewParent(), Root("Closed"));
  EXPECT_TRUE(InputOn());
}

}  // namespace
}  // namespace zorrel::screens::testing
