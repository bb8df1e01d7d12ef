#include <gtest/gtest.h>

#include <memory>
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

// A sink can only connect: firing and clearing stay with the event's owner.
template <class S>
concept CanFire = requires(S sink) {
  sink.Invoke(1);
}
|| requires(S sink) {
  sink(1);
}
|| requires(S sink) {
  sink.Clear();
};
static_assert(!CanFire<EventSink<int>>);
static_assert(CanFire<Event<int>>);

TEST(Event, SinkSubscriptionsRunInOrderAndLeaveWhenDropped) {
  Event<int> event;
  const EventSink<int> sink = event.Sink();
  std::vector<int> calls;
  auto direct = event.Subscribe([&](int v) { calls.push_back(v); });
  auto viaSink = sink.Subscribe([&](int v) { calls.push_back(10 * v); });
  EXPECT_EQ(sink.Count(), 2u);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{2, 20}));

  viaSink.Reset();
  EXPECT_EQ(sink.Count(), 1u);
  event.Invoke(3);
  EXPECT_EQ(calls, (std::vector<int>{2, 20, 3}));
  event.Clear();
  EXPECT_FALSE(sink.HasSubscribers());
}

// Handlers and hooks that own subscriptions (their own, or another's on the same source) are
// dropped safely by a clear, by unsubscribing and by a hook that drops itself while it runs.
TEST(Event, HandlersThatOwnSubscriptionsAreDroppedSafely) {
  Event<> event;
  int calls = 0;
  auto own = std::make_shared<Subscription>();
  *own = event.Subscribe([own, &calls] { ++calls; });
  auto other = std::make_shared<Subscription>(event.Subscribe([&calls] { calls += 10; }));
  Subscription holder = event.Subscribe([other] {});
  own.reset();
  other.reset();
  event.Invoke();
  EXPECT_EQ(calls, 11);
  holder.Reset();  // drops `other` too, from inside the unsubscribe
  event.Invoke();
  EXPECT_EQ(calls, 12);
  event.Clear();  // destroys the last handler, which unsubscribes itself
  event.Invoke();
  EXPECT_EQ(calls, 12);
  EXPECT_FALSE(event.HasSubscribers());

  // Reset from outside a dispatch, on a handle only its own handler keeps.
  auto self = std::make_shared<Subscription>();
  Subscription* handle = self.get();
  *self = event.Subscribe([self] {});
  self.reset();
  handle->Reset();
  EXPECT_FALSE(event.HasSubscribers());

  Host host;
  int runs = 0;
  auto inner =
      std::make_shared<Subscription>(host.AddHook(FramePhase::Update, [&runs] { ++runs; }));
  auto outer = std::make_shared<Subscription>();
  *outer = host.AddHook(FramePhase::Update, [&runs, inner, outer]() mutable {
    ++runs;
    outer->Reset();  // this hook, holding the other one, goes while it runs
  });
  inner.reset();
  host.Step(0.016f);
  EXPECT_EQ(runs, 2);
  outer.reset();
  host.Step(0.016f);
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace zorrel::engine
