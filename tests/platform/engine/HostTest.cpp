#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Host.h"
#include "platform/engine/Time.h"

namespace zorrel::engine {
namespace {

TEST(Host, ScaledTimeStopsAtTimeScaleZeroWhileUnscaledRuns) {
  FakeClock clock;
  Host host({.clock = &clock});
  Time::SetTimeScale(0);
  host.Run(10, 0.1f);
  EXPECT_FLOAT_EQ(Time::time(), 0.0f);
  EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5);
  EXPECT_EQ(Time::frameCount(), 10);
}

TEST(Host, HooksRunInPhaseOrderAndStopWhenDropped) {
  Host host;
  std::vector<int> calls;
  auto late = host.AddHook(FramePhase::LateUpdate, [&] { calls.push_back(3); });
  auto update = host.AddHook(FramePhase::Update, [&] { calls.push_back(2); });
  auto input = host.AddHook(FramePhase::Input, [&] { calls.push_back(1); });
  host.Step(0.016f);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  update.Reset();
  calls.clear();
  host.Step(0.016f);
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(Event, HandlerUnsubscribedDuringDispatchIsSkippedAndNewOneWaits) {
  Event<int> event;
  std::vector<int> calls;
  Subscription second;
  Subscription added;
  auto first = event.Subscribe([&](int v) {
    calls.push_back(v);
    second.Reset();
    added = event.Subscribe([&](int w) { calls.push_back(100 + w); });
  });
  second = event.Subscribe([&](int v) { calls.push_back(-v); });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

}  // namespace
}  // namespace zorrel::engine
