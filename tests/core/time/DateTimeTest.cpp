#include "core/time/DateTimeExtensions.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/time/TimeUtils.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Host.h"

namespace zorrel::core {
namespace {

using namespace std::chrono;

class DateTimeTest : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
};

TEST_F(DateTimeTest, EpochRoundTripsAndNowFollowsTheUtcClock) {
  const DateTime epoch = DateTimeExtensions::ToDateTime(0);
  EXPECT_EQ(epoch, TimeUtils::EpochTime);
  EXPECT_EQ(DateTimeExtensions::GetTimestampInSecond(epoch), 0);
  EXPECT_EQ(DateTimeExtensions::GetTimestampInSecond(DateTimeExtensions::ToDateTime(1767225600)),
            1767225600);

  clock.SetUtc(system_clock::time_point(milliseconds(1767225600250)));
  EXPECT_EQ(DateTimeExtensions::GetCurrentTimestampInSecond(), 1767225600);
  EXPECT_EQ(DateTimeExtensions::GetCurrentTimestampInMilliSecond(), 1767225600250);
  EXPECT_DOUBLE_EQ(TimeUtils::LocalSeconds(), 1767225600.25);
  EXPECT_DOUBLE_EQ(TimeUtils::LocalMilliSeconds(), 1767225600250.0);

  // The device's time zone changes nothing about time since the epoch.
  clock.SetLocalOffset(hours(-5));
  EXPECT_DOUBLE_EQ(TimeUtils::LocalSeconds(), 1767225600.25);
}

TEST_F(DateTimeTest, LocalDateTimesCountTheirOffset) {
  clock.SetLocalOffset(hours(2));
  const system_clock::time_point noon = sys_days(2026y / 3 / 14) + hours(12);
  const DateTimeOffset local = DateTimeExtensions::GetTimestamp({noon, DateTimeKind::Local});
  EXPECT_EQ(local.offset, hours(2));
  EXPECT_EQ(DateTimeExtensions::GetTimestamp({noon, DateTimeKind::Unspecified}).offset, hours(2));
  EXPECT_EQ(DateTimeExtensions::GetTimestamp({noon, DateTimeKind::Utc}).offset, seconds(0));
  EXPECT_EQ(DateTimeExtensions::GetTimestampInSecond({noon, DateTimeKind::Local}) + 2 * 3600,
            DateTimeExtensions::GetTimestampInSecond({noon, DateTimeKind::Utc}));
}

TEST_F(DateTimeTest, DateTextIsDayMonthYear) {
  EXPECT_EQ(DateTimeExtensions::ToFormatDateTime(
                {sys_days(2026y / 3 / 4) + hours(23), DateTimeKind::Utc}),
            "04/03/2026");
  EXPECT_EQ(DateTimeExtensions::ToFormatDateTime(DateTimeExtensions::ToDateTime(0)), "01/01/1970");
}

}  // namespace
}  // namespace zorrel::core
