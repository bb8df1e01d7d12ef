#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <stdexcept>

#include "platform/engine/Clock.h"

namespace zorrel::engine {
namespace {

// A fake clock moved further than a time point holds refuses the move and stays where it was,
// rather than wrapping its calendar round to another century.
TEST(FakeClock, AMovePastWhatItHoldsIsRefusedAndChangesNothing) {
  using namespace std::chrono;
  const IClock::TimePoint start = sys_days{year{2026} / 1 / 1};
  for (const double seconds : {9e9, -2e10, 3e10, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(seconds);
    FakeClock clock;
    clock.Advance(1.5);
    EXPECT_THROW(clock.Advance(seconds), std::out_of_range);
    EXPECT_THROW(clock.ShiftUtc(seconds), std::out_of_range);
    EXPECT_EQ(clock.UtcNow(), start + milliseconds(1500));
    EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 1.5);
  }
  // Up to the last second it holds, it moves as asked.
  FakeClock clock;
  const double toTheEnd =
      duration<double>(floor<seconds>(IClock::TimePoint::max()) - start).count();
  clock.Advance(toTheEnd - 1);
  EXPECT_NEAR(duration<double>(IClock::TimePoint::max() - clock.UtcNow()).count(), 1.85, 0.01);
  EXPECT_THROW(clock.Advance(2), std::out_of_range);
}

}  // namespace
}  // namespace zorrel::engine
