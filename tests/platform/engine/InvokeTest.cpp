/*
 * Schedules named delayed and repeating calls on a component and counts how often they run as the
 * fixture steps frames of a sixtieth of a second. Delays follow scaled time, so a time scale of
 * zero holds them, and pending calls end when cancelled or when their component is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/support/HostFixture.h"

namespace zorrel::engine {
namespace {

class Invoking : public zorrel::testing::HostFixture {
 protected:
  Component& Owner() { return Make("Owner").AddComponent<Component>(); }
};

TEST_F(Invoking, RunsOnceAfterTheDelayInScaledTime) {
  Component& owner = Owner();
  int calls = 0;
  owner.Invoke("Spawn", 0.5f, [&] { ++calls; });
  EXPECT_TRUE(owner.IsInvoking("Spawn"));
  EXPECT_FALSE(owner.IsInvoking("Other"));
  Step(29);  // 0.483 s
  EXPECT_EQ(calls, 0);
  // 31 frames make about 0.517 s, just past the delay.
  Step(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(owner.IsInvoking());
  Step(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(Invoking, TimeScaleZeroHoldsDelayedCalls) {
  Component& owner = Owner();
  int calls = 0;
  owner.Invoke("Spawn", 0.1f, [&] { ++calls; });
  Time::SetTimeScale(0);
  Step(60);
  EXPECT_EQ(calls, 0);
  EXPECT_GT(Time::unscaledTime(), 0.9f);
  Time::SetTimeScale(1);
  // Seven frames give about 0.117 s of scaled time; the 60 frames spent at scale zero counted for
  // nothing.
  Step(7);
  EXPECT_EQ(calls, 1);
}

TEST_F(Invoking, RepeatsUntilCancelledByName) {
  Component& owner = Owner();
  int ticks = 0;
  int other = 0;
  owner.InvokeRepeating("Tick", 0.0f, 0.25f, [&] { ++ticks; });
  owner.InvokeRepeating("Other", 0.0f, 0.25f, [&] { ++other; });
  StepSeconds(1.0f);
  EXPECT_EQ(ticks, 5);  // at 0, 0.25, 0.5, 0.75 and 1.0
  owner.CancelInvoke("Tick");
  EXPECT_FALSE(owner.IsInvoking("Tick"));
  EXPECT_TRUE(owner.IsInvoking("Other"));
  StepSeconds(1.0f);
  EXPECT_EQ(ticks, 5);
  // Five calls in the first second, then four more at 1.25, 1.5, 1.75 and 2.0.
  EXPECT_EQ(other, 9);
  owner.CancelInvoke();
  EXPECT_FALSE(owner.IsInvoking());
}

TEST_F(Invoking, CallCanCancelItselfAndCallsDieWithTheirComponent) {
  Component& owner = Owner();
  int calls = 0;
  // With an interval of one frame, a failed cancel would show up as further calls within the five
  // steps.
  owner.InvokeRepeating("Once", 0.0f, kFrame, [&] {
    ++calls;
    owner.CancelInvoke("Once");
  });
  Step(5);
  EXPECT_EQ(calls, 1);

  Component& doomed = Owner();
  bool ran = false;
  doomed.Invoke("Late", 0.1f, [&] { ran = true; });
  Object::Destroy(&doomed.gameObject());
  Step(30);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace zorrel::engine
