#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Time.h"
#include "platform/rx/Disposables.h"
#include "platform/rx/Timers.h"

namespace zorrel::rx {
namespace {

using engine::FakeClock;
using engine::Host;

class Timers : public ::testing::Test {
 protected:
  FakeClock clock;
  Host host{{.clock = &clock}};
  // The frames (1-based) in which `source` ticked, over `frames` frames of 0.1 s.
  std::vector<int> TickFrames(const Observable<std::int64_t>& source, int frames) {
    std::vector<int> ticks;
    int frame = 0;
    auto sub = source.Subscribe([&](std::int64_t) { ticks.push_back(frame); });
    for (frame = 1; frame <= frames; ++frame) {
      clock.Advance(0.1);
      host.Step(0.1f);
    }
    return ticks;
  }
};

TEST_F(Timers, TickOnTheirOwnKindOfTime) {
  engine::Time::SetTimeScale(0);
  EXPECT_TRUE(TickFrames(Interval(0.5), 12).empty());
  EXPECT_EQ(TickFrames(Interval(0.5, TimeKind::UnscaledDeltaTime), 12), (std::vector<int>{5, 10}));
  engine::Time::SetTimeScale(2);
  EXPECT_EQ(TickFrames(Timer(0.4), 6), std::vector<int>{2});
  // Fires at once, then every cycle.
  EXPECT_EQ(TickFrames(Timer(0, 0.6), 7), (std::vector<int>{0, 3, 6}));
  // A frame longer than the period ticks for each period it spans.
  EXPECT_EQ(TickFrames(Interval(0.05), 2), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2}));
}

TEST_F(Timers, FrameTimersCountTheirPhase) {
  EXPECT_EQ(TickFrames(TimerFrame(2), 5), std::vector<int>{2});
  EXPECT_EQ(TickFrames(IntervalFrame(2, FrameCountType::EndOfFrame), 5), (std::vector<int>{2, 4}));
  EXPECT_EQ(TickFrames(TimerFrame(0), 2), std::vector<int>{0});
}

TEST_F(Timers, IntervalStopsWhenItsObjectIsDestroyed) {
  auto& object = engine::GameObject::Create("Autosave");
  std::vector<std::int64_t> ticks;
  AddTo(Interval(0.2).Subscribe([&](std::int64_t n) { ticks.push_back(n); }), object.Lifetime());
  host.Run(5, 0.1f);
  engine::Object::Destroy(&object);  // the object lives to the end of the next frame (0.6 s)
  host.Run(10, 0.1f);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{0, 1, 2}));
}

TEST_F(Timers, ObserverMayStopItsTimerWhileTicking) {
  Subscription sub;
  int ticks = 0;
  sub = Interval(0.01).Subscribe([&](std::int64_t) {
    ++ticks;
    sub.Reset();
  });
  host.Step(0.1f);
  host.Step(0.1f);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace zorrel::rx
