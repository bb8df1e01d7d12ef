// Play periods: sessions cut by time away, focus reports and the heartbeat; and the stopwatches
// that stand still in the background.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "services/analytics/SessionController.h"
#include "services/analytics/UnScaleInGameStopWatch.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace zorrel::services::testing {
namespace {

using ::testing::ElementsAre;

// Starts the core and lets one step pass, so each test begins with the first session already
// running and two events sent.
class SessionControllerTest : public AnalyticsFixture {
 protected:
  SessionControllerTest() {
    core().Start();
    Step();  // the controller starts its first session
  }
  SessionController& sessions() { return Resolve<SessionController>(); }
  // Counts over the whole run, including what the constructor set off, so the first session is
  // part of the number.
  int Count(std::string_view name) {
    const std::vector<std::string> names = EventNames();
    return int(std::count(names.begin(), names.end(), name));
  }
  // The names sent since `from` events had gone out.
  std::vector<std::string> SentSince(std::size_t from) {
    // `from` must not exceed the number of events sent so far; tests take it from the size of the
    // list beforehand. Equal to the size, it gives an empty list.
    std::vector<std::string> names = EventNames();
    return {names.begin() + std::ptrdiff_t(from), names.end()};
  }
  // The player leaves for `ms` milliseconds of the UTC clock and comes back.
  void AwayFor(double ms) {
    // Only the UTC clock moves, and no frame is stepped in between, so loops that run on game time
    // see nothing of the absence. A negative `ms` sets the clock back.
    host().SetApplicationFocus(false);
    clock().ShiftUtc(ms / 1000.0);
    host().SetApplicationFocus(true);
  }
};

TEST_F(SessionControllerTest, TheFirstSessionStartsWithTheGame) {
  EXPECT_THAT(EventNames(), ElementsAre("game_launched", "session_started"));
  EXPECT_EQ(sessions().SessionId().size(), 32u);
  // The launch asked first, so the session is not the first launch.
  EXPECT_EQ(std::get<std::string>(events().Events()[0].parameters[1].value), "true");
  EXPECT_EQ(std::get<std::string>(events().Events()[1].parameters[1].value), "false");
}

// The limit is exclusive: exactly 600000 ms keeps the session, one more ends it. A negative
// absence can't be measured and also starts a new one. A new session reports session_started in
// place of focus_in.
TEST_F(SessionControllerTest, MoreThanTenMinutesAwayOrAClockSetBackStartsANewSession) {
  struct Case {
    const char* name;
    double awayMs;
    bool newSession;
  };
  const Case cases[] = {
      {"599999 ms", 599999, false},
      {"exactly 600000 ms", 600000, false},
      {"600001 ms", 600001, true},
      {"the clock set back a minute", -60000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew for each case, because a case that restarts the session leaves its id to the
    // next.
    const std::string id = sessions().SessionId();
    const std::size_t before = events().Events().size();
    AwayFor(c.awayMs);
    if (c.newSession) {
      EXPECT_THAT(SentSince(before), ElementsAre("focus_out", "session_started"));
      EXPECT_NE(sessions().SessionId(), id);
    } else {
      EXPECT_THAT(SentSince(before), ElementsAre("focus_out", "focus_in"));
      EXPECT_EQ(sessions().SessionId(), id);
    }
  }
}

// The game already has the focus at the start, so the first gain has no loss to match, and neither
// has the last. Only the pair from AwayFor is reported.
TEST_F(SessionControllerTest, AFocusGainWithoutALossIsIgnored) {
  const std::size_t before = events().Events().size();
  host().SetApplicationFocus(true);
  AwayFor(1000);
  host().SetApplicationFocus(true);
  EXPECT_THAT(SentSince(before), ElementsAre("focus_out", "focus_in"));
}

// Each restart must end the heartbeat loop of the session it replaces. With loops left over,
// several heartbeats would go out in each thirty seconds.
TEST_F(SessionControllerTest, OneHeartbeatEveryThirtySecondsAfterThreeRestarts) {
  StepSeconds(20);
  // 700 s is past the ten-minute limit, so each round restarts: the first session and three more
  // make four.
  for (int i = 0; i < 3; ++i)
    AwayFor(700000);
  EXPECT_EQ(Count("session_started"), 4);
  EXPECT_EQ(Count("heartbeat"), 0);
  // The first session had already run for 20 s. Its loop, if still alive, would beat about 10 s
  // into this wait.
  StepSeconds(29.5f);
  EXPECT_EQ(Count("heartbeat"), 0);  // the loops of the replaced sessions are gone
  // Now 90.5 s into the last session, with beats at 30, 60 and 90 s.
  StepSeconds(61);
  EXPECT_EQ(Count("heartbeat"), 3);
}

class StopWatchTest : public AnalyticsFixture {
 protected:
  UnScaleInGameStopWatchManager& watches() { return Resolve<UnScaleInGameStopWatchManager>(); }
};

// The 600 s pass while the game is paused and must not count: 1.5 s and 0.25 s leave 1750 ms.
TEST_F(StopWatchTest, AWatchLeavesOutTheTimeInTheBackground) {
  EXPECT_EQ(engine::GameObject::Find("UnScaleInGameTimerManager"), &watches().gameObject());
  UnScaleInGameStopWatch& watch = watches().StartNew();
  clock().Advance(1.5);
  host().SetApplicationPause(true);
  clock().Advance(600);
  host().SetApplicationPause(false);
  clock().Advance(0.25);
  EXPECT_EQ(watch.GetTime(), 1750);
}

// The second stop must return the time of the first, 2000 and not 7000, and must not pool the
// watch again. A watch pooled twice would be handed to two users at once.
TEST_F(StopWatchTest, StopTwiceGivesTheTimeAndPoolsTheWatchOnce) {
  UnScaleInGameStopWatch& watch = watches().StartNew();
  clock().Advance(2);
  EXPECT_EQ(watches().Stop(watch), 2000);
  clock().Advance(5);
  EXPECT_EQ(watches().Stop(watch), 2000);
  EXPECT_EQ(watches().PooledCount(), 1u);
  EXPECT_EQ(watches().ActiveCount(), 0u);
  // Two starts in a row show the pool held the watch once: the first reuses it, reset to 0, and
  // the second gets a different one.
  UnScaleInGameStopWatch& again = watches().StartNew();
  UnScaleInGameStopWatch& other = watches().StartNew();
  EXPECT_EQ(&again, &watch);
  EXPECT_NE(&other, &watch);
  EXPECT_EQ(again.GetTime(), 0);
}

}  // namespace
}  // namespace zorrel::services::testing
