/*
 * Checks the time spent away from the game and the tracker that measures how long loading actions
 * take. A fake clock moves only as the tests say, so the measured times can be compared exactly.
 * The tracker keeps its state behind static calls, and an end reported from another thread takes
 * effect at the next step of the host.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/app/ApplicationSignals.h"
#include "core/app/LoadingTimeTracker.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"

namespace zorrel::core {
namespace {

using namespace std::chrono;

TEST(ApplicationSignalsTest, TimeAwayIsUtcAndNeverNegative) {
  const system_clock::time_point paused = sys_days(2026y / 3 / 29) + hours(0) + minutes(30);
  // The fraction survives: 90 s and 500 ms make 90.5, not 90.
  EXPECT_DOUBLE_EQ(SecondsAway(paused, paused + seconds(90) + milliseconds(500)), 90.5);
  // A clock set back while away gives no time away rather than negative time.
  EXPECT_EQ(SecondsAway(paused, paused - hours(1)), 0);
}

class LoadingTimeTrackerTest : public ::testing::Test {
 protected:
  // Declared before the host, which is given its address and must not outlive it.
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
};

TEST_F(LoadingTimeTrackerTest, MeasuresEachActionOnceInWholeMilliseconds) {
  engine::LogCapture log;
  LoadingTimeTracker::EndTrack(LoadTime::LoadScene);  // never started: nothing
  EXPECT_TRUE(LoadingTimeTracker::Current().TimeTracker.empty());

  LoadingTimeTracker::StartTrack(LoadTime::LoadBlueprint);
  // 1.2505 s is 1250.5 ms, and the report gives 1250. The 5 s added later must not count, or the
  // second EndTrack would turn it into 6250. Report keys are the action names in lower case.
  clock.Advance(1.2505);
  LoadingTimeTracker::EndTrack(LoadTime::LoadBlueprint);
  clock.Advance(5);
  LoadingTimeTracker::EndTrack(LoadTime::LoadBlueprint);  // already measured: nothing
  const auto report = LoadingTimeTracker::GenReport();
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report.at("loadblueprint"), 1250);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "LoadBlueprint takes"));

  LoadingTimeTracker::StartTrack(LoadTime::Total);
  // Starting an action that is already running is reported as an error in the log and does not
  // throw.
  LoadingTimeTracker::StartTrack(LoadTime::Total);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "[ERROR] Already tracking Total"));

  LoadingTimeTracker::Clear();
  EXPECT_TRUE(LoadingTimeTracker::GenReport().empty());
}

TEST_F(LoadingTimeTrackerTest, EndTrackFromAnotherThreadIsDoneOnTheMainThread) {
  LoadingTimeTracker::StartTrack(LoadTime::LoadUserData);
  clock.Advance(2);
  // The thread is joined before the report is read, so the empty report means that the end is
  // waiting for the main thread, not that the thread was slow.
  std::thread([] { LoadingTimeTracker::EndTrack(LoadTime::LoadUserData); }).join();
  EXPECT_TRUE(LoadingTimeTracker::GenReport().empty());
  host.Step(0.02f);
  EXPECT_EQ(LoadingTimeTracker::GenReport().at("loaduserdata"), 2000);
}

}  // namespace
}  // namespace zorrel::core
