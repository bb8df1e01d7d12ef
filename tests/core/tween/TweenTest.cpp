/*
 * Checks the tween engine itself: three loops (fixed step, frame and late frame) that hold the
 * running cases in slots and visit them in order on each pass. The tests start cases through
 * Tween, move time on with Frame and then look at callbacks, progress, counts and slots. Much of
 * it concerns changes made during a pass, when a callback starts, kills or drops tweens while the
 * loop is still walking its slots. A killed case stops at once, but its slot is emptied at the end
 * of the pass and closed up at the start of the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tween/Tween.h"
#include "core/tween/TweenCaseCollection.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/engine/Time.h"

namespace zorrel::core {
namespace {

// The host holds a pointer to the clock, so the clock is declared first and is destroyed last.
class TweenEngine : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  engine::Host host{{.fixedDeltaTime = 0.02f, .clock = &clock}};

  // Moves the clock and the host by the same time, the clock first so that it already shows the
  // new time while the step runs.
  void Frame(float dt) {
    clock.Advance(dt);
    host.Step(dt);
  }
};

TEST_F(TweenEngine, DelayedCallWithNoDelayRunsAtOnceAndReturnsNoCase) {
  for (float delay : {0.0f, -1.0f}) {
    int calls = 0;
    // There is nothing left to wait for, so the result is null and callers must not chain
    // OnComplete onto it without checking.
    EXPECT_EQ(Tween::DelayedCall(delay, [&] { ++calls; }), nullptr);
    EXPECT_EQ(calls, 1);
  }
  EXPECT_EQ(Tween::DelayedCall(0, nullptr), nullptr);
}

TEST_F(TweenEngine, DelayedCallRunsOnceWhenItsTimeHasPassedAndCallsEveryCallbackInOrder) {
  std::vector<std::string> calls;
  auto tween = Tween::DelayedCall(0.25f, [&] { calls.push_back("first"); });
  tween->OnComplete([&] { calls.push_back("second"); });
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_TRUE(calls.empty());
  // The time passed is now 0.3, the first sum above 0.25.
  Frame(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(tween->isCompleted);
  EXPECT_FALSE(tween->isActive);
  // An activeId of -1 marks a case that holds no slot in a loop.
  EXPECT_EQ(tween->activeId, -1);
  Frame(0.1f);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(Tween::TweensCount(TweenType::PerFrame), 0);
}

TEST_F(TweenEngine, ADelayCountsWholePassesAndDropsItsOvershoot) {
  std::vector<float> values;
  // Two frames of 0.3 are needed to get past the delay of 0.5, and the 0.1 left over is not
  // carried into the tween. The third frame gives 10 * 0.3 = 3.
  Tween::DoFloat(
      0, 10, 1.0f, [&](float v) { values.push_back(v); }, 0.5f);
  Frame(0.3f);
  Frame(0.3f);
  EXPECT_TRUE(values.empty());
  Frame(0.3f);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(values[0], 3.0f, 1e-5f);  // the third pass moves by one frame, not by the overshoot
}

TEST_F(TweenEngine, AFloatTweenEasesEveryStepAndEndsOnItsExactResult) {
  std::vector<float> values;
  // The easing may be set after the start, because the first step comes only with the next pass.
  // QuadIn squares the progress: 2 + 2 * 0.0625 = 2.125 at a quarter, 2.5 at half and 3.125 at
  // three quarters.
  Tween::DoFloat(2, 4, 1.0f, [&](float v) { values.push_back(v); })->SetEasing(Ease::Type::QuadIn);
  for (int i = 0; i < 4; ++i)
    Frame(0.25f);
  // Each step applies the eased value; the last step is followed by the exact end value.
  ASSERT_EQ(values.size(), 5u);
  EXPECT_NEAR(values[0], 2.125f, 1e-5f);
  EXPECT_NEAR(values[1], 2.5f, 1e-5f);
  EXPECT_NEAR(values[2], 3.125f, 1e-5f);
  EXPECT_EQ(values[3], 4.0f);
  EXPECT_EQ(values[4], 4.0f);
}

TEST_F(TweenEngine, ATweenWithoutDurationCompletesOnItsFirstPass) {
  // Zero and negative durations must count as finished at once, since progress cannot be found by
  // dividing by them.
  for (float duration : {0.0f, -2.0f}) {
    std::vector<float> values;
    auto tween = Tween::DoFloat(0, 5, duration, [&](float v) { values.push_back(v); });
    Frame(0.0f);  // even a frame of no time
    EXPECT_TRUE(tween->isCompleted) << duration;
    EXPECT_EQ(tween->state, 1.0f);
    EXPECT_EQ(values.back(), 5.0f);
  }
}

TEST_F(TweenEngine, AtTimeScaleZeroScaledTweensAndTheirDelaysFreezeWhileUnscaledOnesRun) {
  engine::Time::SetTimeScale(0);
  auto scaled = Tween::DoFloat(0, 1, 1.0f, nullptr);
  auto delayed = Tween::DoFloat(0, 1, 1.0f, nullptr, 0.1f);
  bool unscaledDone = false;
  Tween::DelayedCall(
      0.3f, [&] { unscaledDone = true; }, true);
  auto lateUnscaled = Tween::DoFloat(0, 1, 1.0f, nullptr, 0, true, TweenType::LateFrame);
  for (int i = 0; i < 4; ++i)
    Frame(0.1f);
  EXPECT_EQ(scaled->state, 0.0f);
  EXPECT_EQ(delayed->currentDelay, 0.0f);
  EXPECT_TRUE(unscaledDone);
  EXPECT_NEAR(lateUnscaled->state, 0.4f, 1e-5f);

  engine::Time::SetTimeScale(0.5f);
  // At scale 0.5 a frame of 0.2 s moves a scaled tween by 0.1. Progress is still 0 until here, so
  // none of the frozen time is made up for.
  Frame(0.2f);
  EXPECT_NEAR(scaled->state, 0.1f, 1e-5f);
}

TEST_F(TweenEngine, EachLoopAdvancesInItsOwnPhase) {
  std::vector<std::string> order;
  // The three are started in the order fixed, late, frame, so the order expected below comes from
  // the phases and not from the order of starting.
  auto fixed = Tween::DoFloat(
      0, 1, 1.0f, [&](float) { order.push_back("fixed"); }, 0, false, TweenType::FixedStep);
  Tween::DoFloat(
      0, 1, 1.0f, [&](float) { order.push_back("late"); }, 0, false, TweenType::LateFrame);
  Tween::DoFloat(0, 1, 1.0f, [&](float) { order.push_back("frame"); });
  Frame(0.05f);  // two fixed steps of 0.02
  EXPECT_EQ(order, (std::vector<std::string>{"fixed", "fixed", "frame", "late"}));
  EXPECT_NEAR(fixed->state, 0.04f, 1e-5f);
  EXPECT_EQ(Tween::FixedUpdateFramesCount(), 2);
  EXPECT_EQ(Tween::UpdateFramesCount(), 1);
  EXPECT_EQ(Tween::LateUpdateFramesCount(), 1);
}

TEST_F(TweenEngine, ATweenKilledByAnotherTweensCallbackStopsAtOnceAndLeavesAtTheEndOfThePass) {
  std::vector<std::string> calls;
  TweenCasePtr victim;
  // The killer is started first and so runs before the victim in the same pass, although both are
  // due in it. It captures the victim by reference because the victim is assigned only further
  // down.
  Tween::DelayedCall(0.1f, [&] {
    calls.push_back("killer");
    victim->Kill();
    victim->Kill();  // twice is harmless
  });
  victim = Tween::DoFloat(0, 1, 0.1f, [&](float) { calls.push_back("victim step"); });
  victim->OnComplete([&] { calls.push_back("victim done"); });
  Frame(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"killer"}));
  EXPECT_FALSE(victim->isActive);
  EXPECT_FALSE(victim->isCompleted);
  EXPECT_EQ(victim->activeId, -1);
  EXPECT_EQ(Tween::TweensCount(TweenType::PerFrame), 0);
}

TEST_F(TweenEngine, KillingATweenInsideItsOwnCompletionIsSafe) {
  int calls = 0;
  TweenCasePtr self;
  self = Tween::DelayedCall(0.1f, [&] {
    ++calls;
    self->Kill();
  });
  self->OnComplete([&] { ++calls; });
  Frame(0.2f);
  Frame(0.2f);
  // Both callbacks run even though the first one kills the case: once completion has begun, the
  // kill does not cut the list short. The second frame shows that nothing is called again.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Tween::TweensCount(TweenType::PerFrame), 0);
}

TEST_F(TweenEngine, ATweenStartedFromACallbackRunsInTheSamePass) {
  std::vector<float> values;
  Tween::DelayedCall(0.1f,
                     [&] { Tween::DoFloat(0, 1, 1.0f, [&](float v) { values.push_back(v); }); });
  // The new tween joins the loop while the pass is running, is still visited in it and moves by
  // the whole frame of 0.25.
  Frame(0.25f);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(values[0], 0.25f, 1e-5f);
}

TEST_F(TweenEngine, NextFrameCallsBackOnTheLoopsNextPassWhereverItWasStarted) {
  int between = 0;
  int inside = 0;
  Tween::NextFrame([&] { ++between; });
  // This call fires inside the first pass, so the callback it asks for must wait for the second
  // one. A request made between frames is served by the first.
  Tween::DelayedCall(0.01f, [&] { Tween::NextFrame([&] { ++inside; }); });
  Frame(0.02f);
  EXPECT_EQ(between, 1);
  EXPECT_EQ(inside, 0);
  Frame(0.02f);
  EXPECT_EQ(inside, 1);

  int later = 0;
  // The count of 3 means the third pass of the late loop from here, not three passes skipped.
  Tween::NextFrame([&] { ++later; }, 3, false, TweenType::LateFrame);
  Frame(0.02f);
  Frame(0.02f);
  EXPECT_EQ(later, 0);
  Frame(0.02f);
  EXPECT_EQ(later, 1);
}

TEST_F(TweenEngine, WaitForConditionAsksEveryPassUntilItsCallbackCompletesIt) {
  int asked = 0;
  bool done = false;
  Tween::DoWaitForCondition([&](TweenCaseCondition& wait) {
    // The callback alone decides when the wait ends. After the third question completes it, the
    // fourth frame must not ask again.
    if (++asked == 3)
      wait.Complete();
  })->OnComplete([&] { done = true; });
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_FALSE(done);
  Frame(0.1f);
  EXPECT_TRUE(done);
  Frame(0.1f);
  EXPECT_EQ(asked, 3);
}

TEST_F(TweenEngine, RemovingTweensCompactsTheLoopInOrder) {
  std::vector<TweenCasePtr> tweens;
  for (int i = 0; i < 6; ++i)
    tweens.push_back(Tween::DoFloat(0, 1, 10.0f, nullptr));
  tweens[2]->Kill();
  tweens[4]->Kill();
  Frame(0.1f);  // removed at the end of this pass
  Frame(0.1f);  // compacted at the start of this one
  const std::vector<int> kept = {0, 1, 3, 5};
  auto slots = Tween::UpdateTweens();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(slots[static_cast<std::size_t>(i)], tweens[static_cast<std::size_t>(kept[i])]);
    // The id has to follow the case to its new slot: tween 3 moves down to slot 2 and tween 5 to
    // slot 3.
    EXPECT_EQ(tweens[static_cast<std::size_t>(kept[i])]->activeId, i);
  }
  EXPECT_EQ(slots[4], nullptr);
  EXPECT_EQ(Tween::TweensCount(TweenType::PerFrame), 4);
}

TEST_F(TweenEngine, AFullLoopGrowsByFiftyLogsOnceAndKeepsEveryTween) {
  engine::LogCapture log;
  // The update loop begins with 300 slots, so the 301st tween makes it grow to 350. The late loop
  // begins with none, so its first tween already makes it grow to 50.
  Tween::Init(300, 30, 0, false);
  std::vector<TweenCasePtr> tweens;
  for (int i = 0; i < 301; ++i)
    tweens.push_back(Tween::DoFloat(0, 1, 1.0f, nullptr));
  EXPECT_EQ(Tween::UpdateTweens().size(), 350u);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(
      log.Contains(engine::LogType::Warning,
                   "[Tween]: The amount of the tweens (update) was adjusted. Current size - "
                   "350. Change the default amount to prevent performance leak!"));
  Tween::DoFloat(0, 1, 1.0f, nullptr, 0, false, TweenType::LateFrame);
  EXPECT_TRUE(log.Contains("(late) was adjusted. Current size - 50."));
  Frame(0.5f);
  // Cases started before the growth must be carried over and keep running like the one that caused
  // it.
  for (auto& tween : tweens)
    EXPECT_NEAR(tween->state, 0.5f, 1e-5f);
}

TEST_F(TweenEngine, PauseHoldsProgressAndDelayUntilResumed) {
  auto tween = Tween::DoFloat(0, 1, 1.0f, nullptr, 0.1f);
  auto fixed = Tween::DoFloat(0, 1, 1.0f, nullptr, 0, false, TweenType::FixedStep);
  tween->Pause();
  // One tween is paused by itself and the other through its whole loop; ResumeAll has to release
  // both.
  Tween::Pause(TweenType::FixedStep);
  Frame(0.2f);
  EXPECT_EQ(tween->currentDelay, 0.0f);
  EXPECT_EQ(fixed->state, 0.0f);
  Tween::ResumeAll();
  Frame(0.2f);
  // After resuming, the first frame uses up the delay and only this one moves the tween, to 0.2.
  Frame(0.2f);
  EXPECT_NEAR(tween->state, 0.2f, 1e-5f);
  EXPECT_GT(fixed->state, 0.0f);
}

TEST_F(TweenEngine, CompleteAppliesTheEndAndCallbacksOnTheNextVisit) {
  std::vector<float> values;
  bool done = false;
  auto tween = Tween::DoFloat(0, 8, 10.0f, [&](float v) { values.push_back(v); });
  tween->OnComplete([&] { done = true; })->Pause();
  // Complete only marks the end; the value and callbacks follow when the loop next visits the
  // case. It works on a paused tween too.
  tween->Complete();
  EXPECT_FALSE(done);
  Frame(0.1f);
  EXPECT_TRUE(done);
  EXPECT_EQ(values.back(), 8.0f);
}

TEST_F(TweenEngine, SettingTheProgressBackToZeroReplaysATween) {
  auto tween = Tween::DoFloat(0, 1, 1.0f, nullptr);
  Frame(0.6f);
  // Without the reset the second frame would take the progress to 1.2 and complete the tween.
  tween->state = 0;
  Frame(0.6f);
  EXPECT_NEAR(tween->state, 0.6f, 1e-5f);
  EXPECT_FALSE(tween->isCompleted);
}

TEST_F(TweenEngine, RemoveAllKillsEveryLoopWithoutCallbacks) {
  int calls = 0;
  Tween::DelayedCall(0.1f, [&] { ++calls; });
  Tween::DelayedCall(
      0.1f, [&] { ++calls; }, false, TweenType::FixedStep);
  Tween::DelayedCall(
      0.1f, [&] { ++calls; }, false, TweenType::LateFrame);
  Tween::RemoveAll();
  for (int i = 0; i < 5; ++i)
    Frame(0.1f);
  EXPECT_EQ(calls, 0);
  for (auto type : {TweenType::PerFrame, TweenType::FixedStep, TweenType::LateFrame}) {
    EXPECT_EQ(Tween::TweensCount(type), 0);
  }
}

TEST_F(TweenEngine, ATweenTiedToALifetimeIsDroppedOnceItEnds) {
  CancellationSource owner;
  int calls = 0;
  auto tween = Tween::DelayedCall(0.2f, [&] { ++calls; })->SetLifetime(owner.Token());
  Frame(0.1f);
  // The call would come due in the next frame, at 0.2 s, so the token has to be looked at before
  // the callback runs.
  owner.Cancel();
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(tween->isActive);
  EXPECT_EQ(Tween::TweensCount(TweenType::PerFrame), 0);
}

TEST_F(TweenEngine, ACollectionCallsBackOnceWhenItsLastTweenCompletes) {
  int calls = 0;
  {
    // Tweens started between Begin and End are gathered without being named. The callback is added
    // after End and still waits for both.
    auto collection = Tween::BeginTweenCaseCollection();
    Tween::DoFloat(0, 1, 0.1f, nullptr);
    Tween::DoFloat(0, 1, 0.3f, nullptr);
    Tween::EndTweenCaseCollection();
    Tween::DoFloat(0, 1, 1.0f, nullptr);  // started after the end: not collected
    collection->OnComplete([&] { ++calls; });
    EXPECT_EQ(collection->tweensCount, 2);
    EXPECT_FALSE(collection->IsComplete());
  }  // nobody holds the collection any more; its tweens still report to it
  // At 0.2 s only the shorter tween is done; the one of 0.3 s finishes in the next frame and sets
  // off the callback.
  Frame(0.2f);
  EXPECT_EQ(calls, 0);
  Frame(0.2f);
  EXPECT_EQ(calls, 1);

  auto killed = Tween::BeginTweenCaseCollection();
  Tween::DoFloat(0, 1, 0.1f, nullptr)->Kill();
  Tween::DoFloat(0, 1, 0.1f, nullptr);
  Tween::EndTweenCaseCollection();
  killed->OnComplete([&] { ++calls; });
  Frame(0.2f);
  EXPECT_EQ(calls, 1);  // a killed tween never counts
  EXPECT_EQ(killed->completedTweensCount, 1);
}

TEST_F(TweenEngine, DestroyObjectDropsEveryTweenAndLaterKillsAreHarmless) {
  std::vector<TweenCasePtr> tweens;
  for (int i = 0; i < 4; ++i)
    tweens.push_back(Tween::DoFloat(0, 1, 10.0f, nullptr));
  tweens[1]->Kill();
  // Leaves tween 1's slot empty with others above it, so the drop has to get past the gap to reach
  // tweens 2 and 3.
  Frame(0.1f);  // leaves a hole below the last tween
  Tween::DestroyObject();
  for (auto& tween : tweens) {
    EXPECT_FALSE(tween->isActive);
    tween->Kill();
  }
  std::vector<float> values;
  for (int i = 0; i < 4; ++i)
    Tween::DoFloat(0, 1, 1.0f, [&](float v) { values.push_back(v); });
  Frame(0.1f);
  EXPECT_EQ(values.size(), 4u);              // none of the dropped tweens came back
  EXPECT_FLOAT_EQ(tweens[3]->state, 0.01f);  // and the dropped ones stand still
  EXPECT_EQ(Tween::TweensCount(TweenType::PerFrame), 4);
}

TEST_F(TweenEngine, DestroyObjectFromInsideACallbackEndsThePassSafely) {
  int later = 0;
  Tween::DelayedCall(0.1f, [&] { Tween::DestroyObject(); });
  // Due in the same pass as the call above, but the loop is emptied before its turn comes, so the
  // pass must stop without reaching it.
  Tween::DelayedCall(0.1f, [&] { ++later; });
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(Tween::TweensCount(TweenType::PerFrame), 0);
}

TEST_F(TweenEngine, StartingATweenTwiceRegistersItOnce) {
  auto tween = Tween::DoFloat(0, 1, 0.1f, nullptr);
  // DoFloat has already started the case. A second slot would advance it twice per pass.
  tween->StartTween();
  EXPECT_EQ(Tween::TweensCount(TweenType::PerFrame), 1);
  Frame(0.2f);
  EXPECT_EQ(Tween::TweensCount(TweenType::PerFrame), 0);
}

TEST_F(TweenEngine, RoutinesStepOncePerFrameUntilTheyFinishOrAreStopped) {
  int finite = 0;
  int endless = 0;
  // A routine returns true to be called again. This one returns false on its third call, so later
  // frames leave the count at 3.
  auto first = Tween::StartRoutine([&] { return ++finite < 3; });
  auto second = Tween::StartRoutine([&] {
    ++endless;
    return true;
  });
  EXPECT_EQ(finite, 1);  // the first step runs at once
  for (int i = 0; i < 4; ++i)
    Frame(0.1f);
  EXPECT_EQ(finite, 3);
  // One call at the start and one in each of four frames make 5.
  EXPECT_EQ(endless, 5);
  Tween::StopRoutine(second);
  Frame(0.1f);
  EXPECT_EQ(endless, 5);
}

// Builds its own hosts, without the fixture, because it needs one to end before the next begins.
// The case kept from the first must neither show up in the second nor be moved by it, so its
// progress stays at 0.1.
TEST(TweenRuns, ANewHostStartsWithNoTweensAndOldCasesStayInert) {
  TweenCasePtr leftover;
  {
    engine::Host first;
    leftover = Tween::DoFloat(0, 1, 1.0f, nullptr);
    first.Step(0.1f);
  }
  engine::Host second;
  EXPECT_EQ(Tween::TweensCount(TweenType::PerFrame), 0);
  EXPECT_EQ(Tween::UpdateFramesCount(), 0);
  leftover->Kill();  // its engine is gone; nothing happens
  second.Step(0.1f);
  EXPECT_NEAR(leftover->state, 0.1f, 1e-5f);
}

}  // namespace
}  // namespace zorrel::core
