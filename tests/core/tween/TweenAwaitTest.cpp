/*
 * Checks how a coroutine waits on a tween: it resumes when the tween completes, goes straight on
 * when there is nothing to wait for, and is cancelled when the tween or its token goes. The tests
 * start FadeThenReport, step the host and look at the task's state and at the shared list of
 * steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/tween/Tween.h"
#include "core/tween/TweenAwait.h"
#include "platform/async/Task.h"
#include "platform/engine/Host.h"

namespace zorrel::core {
namespace {

class AwaitingTweens : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  std::vector<const char*> steps;

  // Pushes "after" only if the await returns normally. A cancelled wait leaves the coroutine at
  // that line, so the entry stays missing.
  async::Task<> FadeThenReport(TweenCasePtr tween, CancellationToken token = {}) {
    steps.push_back("started");
    co_await AwaitTween(std::move(tween), std::move(token));
    steps.push_back("after");
  }
};

TEST_F(AwaitingTweens, ACoroutineContinuesInThePassThatCompletesTheTween) {
  float alpha = 0;
  auto task = FadeThenReport(Tween::DoFloat(0, 1, 0.2f, [&](float v) { alpha = v; }));
  host.Step(0.1f);
  EXPECT_FALSE(task.IsDone());
  host.Step(0.1f);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(alpha, 1.0f);
  // The list holds C strings, so the string_view makes this compare text rather than pointers.
  EXPECT_EQ(steps.back(), std::string_view("after"));
}

TEST_F(AwaitingTweens, AWaitForAConditionCanBeAwaited) {
  bool open = false;
  auto task = FadeThenReport(Tween::DoWaitForCondition([&](TweenCaseCondition& wait) {
    if (open)
      wait.Complete();
  }));
  host.Run(3, 0.1f);
  EXPECT_FALSE(task.IsDone());
  open = true;
  host.Step(0.1f);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(AwaitingTweens, AMissingOrFinishedTweenContinuesAtOnce) {
  // A delayed call without delay returns null, so this awaits a null tween.
  auto none = FadeThenReport(Tween::DelayedCall(0, [] {}));
  EXPECT_TRUE(none.IsCompletedSuccessfully());
  auto finished = Tween::DoFloat(0, 1, 0.1f, nullptr);
  host.Step(0.1f);
  auto late = FadeThenReport(finished);
  EXPECT_TRUE(late.IsCompletedSuccessfully());
}

TEST_F(AwaitingTweens, AKilledTweenOrACancelledTokenEndsTheWaitWithoutTheRest) {
  auto tween = Tween::DoFloat(0, 1, 1.0f, nullptr);
  auto killed = FadeThenReport(tween);
  tween->Kill();
  // The kill is checked after a pass; the token's cancel and DestroyObject below are checked with
  // no step between.
  host.Step(0.1f);
  EXPECT_TRUE(killed.IsCanceled());

  CancellationSource owner;
  auto cancelled = FadeThenReport(Tween::DoFloat(0, 1, 1.0f, nullptr), owner.Token());
  owner.Cancel();
  EXPECT_TRUE(cancelled.IsCanceled());

  auto dropped = FadeThenReport(Tween::DoFloat(0, 1, 1.0f, nullptr));
  Tween::DestroyObject();
  EXPECT_TRUE(dropped.IsCanceled());
  EXPECT_EQ(std::count(steps.begin(), steps.end(), std::string_view("after")), 0);
}

}  // namespace
}  // namespace zorrel::core
