/*
 * Exercises a pooled count-down timer from its owner's side. The fixture wires a signal bus, the
 * focus signal and a pool factory into one container, and its helpers spawn a timer, start a
 * count-down and record what is reported and when. Tests then step the host's frames, fire a
 * signal that tells of time spent away, or reset the returned handle. They judge the outcome by
 * the recorded values, the number of completions and how many timers the pool still counts as
 * active.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/app/ApplicationSignals.h"
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Time.h"
#include "screens/time/AutoCooldownTimer.h"
#include "tests/support/HostFixture.h"

namespace zorrel::screens {
namespace {

// What a screen saw of one count-down: each report with the unscaled time it came at.
struct Seen {
  std::vector<std::pair<std::int64_t, double>> reports;
  int completions = 0;
  std::vector<std::int64_t> Values() const {
    std::vector<std::int64_t> values;
    for (const auto& report : reports)
      values.push_back(report.first);
    return values;
  }
};

class CooldownTimers : public zorrel::testing::HostFixture {
 protected:
  // The bus has to be installed before it can be resolved, and the signal is declared before a
  // test fires it.
  CooldownTimers() {
    di::SignalBusInstaller::Install(container);
    container.Resolve<di::SignalBus>().DeclareSignal<core::UpdateTimeAfterFocusSignal>();
    di::BindPoolFactory<AutoCooldownTimer>(container);
  }
  AutoCooldownTimer& Spawn() {
    return container.Resolve<di::PoolFactory<AutoCooldownTimer>>().Create();
  }
  di::MemoryPool<AutoCooldownTimer>& Pool() {
    return container.Resolve<di::MemoryPool<AutoCooldownTimer>>();
  }
  // Both callbacks hold `seen` by reference, so it has to outlive the count-down. The tests
  // declare it before the handle, which makes the handle go first when the scope ends.
  Subscription CountDown(std::int64_t seconds, Seen& seen) {
    return Spawn().CountDown(
        seconds,
        [&seen](std::int64_t left) {
          seen.reports.emplace_back(left, engine::Time::unscaledTimeAsDouble());
        },
        [&seen] { ++seen.completions; });
  }
  void ComeBackAfter(double seconds) {
    core::UpdateTimeAfterFocusSignal away;
    away.MinimizeTime = seconds;
    container.Resolve<di::SignalBus>().Fire(away);
  }

  di::Container container;
};

TEST_F(CooldownTimers, TheCycleShortensOnlyOnceTheThresholdsArePassed) {
  AutoCooldownTimer& timer = Spawn();
  // The thresholds are exclusive: exactly 30 days already gives the hourly cycle, exactly 24 hours
  // the minute cycle and exactly 60 minutes the one-second cycle.
  const struct {
    std::int64_t time, cycle;
  } cases[] = {
      {31 * 86400, 86400},
      {30 * 86400, 3600},
      {25 * 3600, 3600},
      {24 * 3600, 60},
      {61 * 60, 60},
      {60 * 60, 1},
      {0, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(timer.GetCycleByTime(c.time), c.cycle) << c.time;
}

TEST_F(CooldownTimers, AShortCountDownReportsEverySecondDownToZeroThenCompletesOnce) {
  Seen seen;
  Subscription handle = CountDown(3, seen);
  EXPECT_EQ(seen.Values(), (std::vector<std::int64_t>{3})) << "the first report comes at once";
  // Far more time than the three seconds needed, so a report below zero or a second completion
  // would show up in the record.
  StepSeconds(10, 0.25f);
  ASSERT_EQ(seen.Values(), (std::vector<std::int64_t>{3, 2, 1, 0}));
  // Report i is due i seconds after the start: 3 at 0 s, 2 at 1 s, 1 at 2 s and 0 at 3 s.
  for (std::size_t i = 0; i < seen.reports.size(); ++i)
    EXPECT_NEAR(seen.reports[i].second, static_cast<double>(i), 1e-3);
  EXPECT_EQ(seen.completions, 1);
  EXPECT_EQ(Pool().NumActive(), 0u) << "back in its pool";
}

TEST_F(CooldownTimers, ALongCountDownTicksByTheMinuteThenBySecondsInTheLastHour) {
  Seen seen;
  Subscription handle = CountDown(2 * 3600, seen);
  // One hour of minute ticks, then two seconds more to see the one-second cycle at work.
  StepSeconds(3600 + 2, 1);
  std::vector<std::int64_t> expected;
  // Gives 61 values, 7200 down to 3600 in steps of 60. The change of cycle then reports 3600 a
  // second time before the seconds begin.
  for (std::int64_t left = 7200; left >= 3600; left -= 60)
    expected.push_back(left);
  expected.insert(expected.end(), {3600, 3599, 3598});
  ASSERT_EQ(seen.Values(), expected);
  EXPECT_NEAR(seen.reports[1].second, 60, 1e-3);
  // Index of the second 3600: 64 values less the last three is 61, right after the 61 minute
  // reports.
  const std::size_t twice = expected.size() - 3;
  EXPECT_NEAR(seen.reports[twice].second, 3600, 1e-3) << "3600 again in the same frame";
  EXPECT_NEAR(seen.reports[twice + 1].second, 3601, 1e-3);
  EXPECT_EQ(seen.completions, 0);
}

TEST_F(CooldownTimers, TimeAwayIsTakenOffAndALongAbsenceCompletesAtOnceExactlyOnce) {
  Seen seen;
  Subscription handle = CountDown(10, seen);
  StepSeconds(2, 0.5f);  // 10, 9, 8 reported
  ComeBackAfter(4.9);    // cut to 4 whole seconds
  // The 4 whole seconds away take 8 down to 4, and the tick that follows at once takes one more,
  // which gives 3 with no frame stepped.
  EXPECT_EQ(seen.Values(), (std::vector<std::int64_t>{10, 9, 8, 3})) << "a fresh tick at once";
  StepSeconds(1, 0.5f);
  EXPECT_EQ(seen.reports.back().first, 2);

  // Longer than what is left, so the count-down completes inside the signal and reports no further
  // value.
  ComeBackAfter(500);
  EXPECT_EQ(seen.completions, 1);
  EXPECT_EQ(Pool().NumActive(), 0u);
  // The timer is back in its pool by now. Another signal and more frames must neither complete it
  // again nor report anything.
  ComeBackAfter(500);
  StepSeconds(5, 0.5f);
  EXPECT_EQ(seen.completions, 1) << "completed once";
  EXPECT_EQ(seen.reports.back().first, 2) << "no report after completion";
}

TEST_F(CooldownTimers, AStaleHandleLeavesTheNextOwnersCountDownAlone) {
  Seen first;
  Subscription stale = CountDown(1, first);
  StepSeconds(2, 0.5f);
  ASSERT_EQ(first.completions, 1);
  stale.Reset();  // after completion: the timer is not given back twice
  EXPECT_EQ(Pool().NumActive(), 0u);

  Seen first2;
  Subscription staleAgain = CountDown(1, first2);
  StepSeconds(2, 0.5f);
  ASSERT_EQ(first2.completions, 1);
  Seen second;
  Subscription running = CountDown(5, second);
  ASSERT_EQ(Pool().NumTotal(), 1u) << "the same timer, spawned for another owner";
  // This handle's count-down has ended, but its timer now serves `second`. A handle that acted on
  // the timer instead of on its own count-down would stop the five-second run here.
  staleAgain.Reset();
  StepSeconds(6, 0.5f);
  EXPECT_EQ(second.Values(), (std::vector<std::int64_t>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(second.completions, 1);
}

TEST_F(CooldownTimers, DroppingTheHandleStopsTheCountDownAndFreesTheTimer) {
  Seen seen;
  Subscription handle = CountDown(5, seen);
  StepSeconds(1, 0.5f);
  handle.Reset();
  // Frames enough for the whole count-down, to show that nothing is reported once the handle is
  // dropped.
  StepSeconds(10, 0.5f);
  EXPECT_EQ(seen.Values(), (std::vector<std::int64_t>{5, 4}));
  EXPECT_EQ(seen.completions, 0);
  EXPECT_EQ(Pool().NumActive(), 0u);
}

TEST_F(CooldownTimers, AnOwnerMayDisposeFromInsideItsOwnCallback) {
  std::vector<std::int64_t> seen;
  // Declared apart from its assignment because the callback names it. The first report, 5, arrives
  // while CountDown is still running and the handle is still empty, so the callback waits for 4
  // before it resets.
  Subscription handle;
  handle = Spawn().CountDown(5, [&](std::int64_t left) {
    seen.push_back(left);
    if (left == 4)
      handle.Reset();
  });
  StepSeconds(5, 0.5f);
  EXPECT_EQ(seen, (std::vector<std::int64_t>{5, 4}));
  EXPECT_EQ(Pool().NumActive(), 0u);
}

TEST_F(CooldownTimers, AnIdleTimerIgnoresTheFocusSignal) {
  // Spawned but not started: the pool counts it as active although it is not counting, and the
  // signal must not send it back.
  AutoCooldownTimer& idle = Spawn();
  ComeBackAfter(100);
  EXPECT_EQ(Pool().NumActive(), 1u) << "still its owner's";
  EXPECT_FALSE(idle.IsCounting());
}

TEST_F(CooldownTimers, TicksOnUnscaledTimeWhileTheGameIsPaused) {
  // Scaled time stands still from here on, so a timer that followed it would not get past its
  // first report.
  host().time().timeScale = 0;
  Seen seen;
  Subscription handle = CountDown(2, seen);
  StepSeconds(3, 0.5f);
  EXPECT_EQ(seen.Values(), (std::vector<std::int64_t>{2, 1, 0}));
  EXPECT_EQ(seen.completions, 1);
}

TEST_F(CooldownTimers, NothingLeftCompletesAfterOneReport) {
  Seen seen;
  // The report and the completion both come before CountDown returns, so the handle refers to a
  // timer that is already back in its pool.
  Subscription handle = CountDown(0, seen);
  EXPECT_EQ(seen.Values(), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(seen.completions, 1);
  EXPECT_EQ(Pool().NumActive(), 0u);
  StepSeconds(2, 0.5f);
  EXPECT_EQ(seen.reports.size(), 1u);
}

}  // namespace
}  // namespace zorrel::screens
