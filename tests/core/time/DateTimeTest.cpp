/*
 * Tests conversions between DateTime values and Unix timestamps, along with the current time and
 * date text. A fake clock supplies both UTC and the local offset, so the readings are exact and do
 * not depend on the machine. The main thread through the tests is that an offset changes how a
 * moment is written, not which moment it is.
 */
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
  // Declared before the host, which is given its address, so that the clock exists first and is
  // destroyed last.
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
};

TEST_F(DateTimeTest, EpochRoundTripsAndNowFollowsTheUtcClock) {
  const DateTime epoch = DateTimeExtensions::ToDateTime(0);
  EXPECT_EQ(epoch, TimeUtils::EpochTime);
  EXPECT_EQ(DateTimeExtensions::GetTimestampInSecond(epoch), 0);
  EXPECT_EQ(DateTimeExtensions::GetTimestampInSecond(DateTimeExtensions::ToDateTime(1767225600)),
            1767225600);

  // The extra 250 milliseconds show the difference in precision: the timestamp in seconds drops
  // them, while LocalSeconds keeps them as a fraction.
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
  const DateTime localNoon(2026, 3, 14, 12, 0, 0, DateTimeKind::Local, hours(2));
  const DateTime unspecifiedNoon(2026, 3, 14, 12, 0, 0);
  const DateTime utcNoon(2026, 3, 14, 12, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(DateTimeExtensions::GetTimestamp(localNoon).offset, hours(2));
  EXPECT_EQ(DateTimeExtensions::GetTimestamp(unspecifiedNoon).offset, hours(2));
  EXPECT_EQ(DateTimeExtensions::GetTimestamp(utcNoon).offset, seconds(0));
  // Noon at an offset of two hours is 10:00 UTC, which is 7200 seconds before noon UTC.
  EXPECT_EQ(DateTimeExtensions::GetTimestampInSecond(localNoon) + 2 * 3600,
            DateTimeExtensions::GetTimestampInSecond(utcNoon));
  // A time of unspecified kind is read as local, with the offset the clock has at that moment.
  EXPECT_EQ(DateTimeExtensions::GetTimestampInSecond(unspecifiedNoon),
            DateTimeExtensions::GetTimestampInSecond(localNoon));
  // A local reading keeps the offset it was taken with when the device's zone changes later.
  clock.SetLocalOffset(hours(-7));
  EXPECT_EQ(DateTimeExtensions::GetTimestamp(localNoon).offset, hours(2));
}

TEST_F(DateTimeTest, NowIsTheRunClocksLocalReadingAndUtc) {
  // 23:30 UTC plus two hours is 01:30 on the following day, so the date has to roll over as well
  // as the hour.
  clock.SetUtc(sys_days(2026y / 3 / 14) + hours(23) + minutes(30));
  clock.SetLocalOffset(hours(2));
  const DateTime now = DateTimeExtensions::Now();
  EXPECT_EQ(now.Kind(), DateTimeKind::Local);
  EXPECT_EQ(now.ToIsoString(), "2026-03-15T01:30:00+02:00");
  EXPECT_EQ(DateTimeExtensions::UtcNow().ToIsoString(), "2026-03-14T23:30:00Z");
  // Equality compares the moment, so the local and UTC readings are equal although their texts
  // differ.
  EXPECT_EQ(now, DateTimeExtensions::UtcNow());
  clock.Advance(90.5);
  EXPECT_DOUBLE_EQ(DateTimeExtensions::Now().SecondsSince(now), 90.5);
}

TEST_F(DateTimeTest, DateTextIsDayMonthYear) {
  // Day 4 and month 3 differ, so swapped fields would be noticed, and both need a leading zero.
  EXPECT_EQ(DateTimeExtensions::ToFormatDateTime(DateTime(2026, 3, 4, 23, 0, 0, DateTimeKind::Utc)),
            "04/03/2026");
  // A default DateTime is the first day of year 1, and the year is padded to four digits.
  EXPECT_EQ(DateTimeExtensions::ToFormatDateTime(DateTime()), "01/01/0001");
  EXPECT_EQ(DateTimeExtensions::ToFormatDateTime(DateTimeExtensions::ToDateTime(0)), "01/01/1970");
}

}  // namespace
}  // namespace zorrel::core
