/*
 * Pins down the limits, comparison, arithmetic and text forms of a date-time value. Such a value
 * has a reading, a kind and, when local, an offset from UTC. Comparisons and differences work on
 * the instant, while the day, the hour and the text follow the reading. The cases share no state.
 */
#include "platform/reflect/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace zorrel::reflect {
namespace {

using namespace std::chrono;

TEST(DateTime, DefaultIsTheFirstDayUnspecifiedAndTheRangeReachesYear9999) {
  const DateTime none;
  EXPECT_TRUE(none.IsDefault());
  EXPECT_EQ(none.ToIsoString(), "0001-01-01T00:00:00");
  EXPECT_EQ(none.Year(), 1);
  EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59.9999999");
  EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
  // Moving past either end stays at the end instead of wrapping.
  EXPECT_EQ(none.AddDays(-1), DateTime::MinValue());
  // So large a double fits no 64-bit integer, and converting it to one is undefined in C++, so the
  // limit has to be applied before any such conversion.
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(1e30), DateTime::MaxValue());
  EXPECT_EQ(none.AddSeconds(-1e30), DateTime::MinValue());
  // Unlike moving a date, building one from impossible parts throws: 2026 is no leap year, and
  // hours end at 23.
  EXPECT_THROW(DateTime(2026, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2026, 1, 1, 24), std::out_of_range);
}

TEST(DateTime, ComparesTheInstantInUtcWhateverTheZone) {
  // All three are one instant: 01:30 less 2 hours and 18:30 plus 5 hours both give 23:30 UTC on
  // the 14th.
  const DateTime utc(2026, 3, 14, 23, 30, 0, DateTimeKind::Utc);
  const DateTime local(2026, 3, 15, 1, 30, 0, DateTimeKind::Local, hours(2));
  const DateTime west(2026, 3, 14, 18, 30, 0, DateTimeKind::Local, hours(-5));
  EXPECT_EQ(utc, local);
  EXPECT_EQ(local, west);
  // Equality looks at the instant only; SameReading also tells apart two zones showing it
  // differently.
  EXPECT_FALSE(local.SameReading(utc));
  EXPECT_LT(west, local.AddSeconds(1));
  EXPECT_GT(local, west - seconds(1));
  EXPECT_EQ(local.ToUtc().ToIsoString(), "2026-03-14T23:30:00Z");
  EXPECT_EQ(utc.ToLocal(hours(-5)).ToIsoString(), "2026-03-14T18:30:00-05:00");
  // A local day starts at its own midnight: the local reading is already on the 15th.
  EXPECT_EQ(local.Day(), 15);
  EXPECT_EQ(local.Date().ToIsoString(), "2026-03-15T00:00:00+02:00");
}

TEST(DateTime, DifferencesAndSpansCountInSeconds) {
  const DateTime loggedOut = DateTime::FromUtc(sys_days(2026y / 3 / 14) + hours(22));
  // Changing the offset moves the reading but not the instant, so the 9 hours must not appear in
  // the differences below.
  const DateTime back = loggedOut.AddDays(1).AddSeconds(90.25).ToLocal(hours(9));
  EXPECT_DOUBLE_EQ(back.SecondsSince(loggedOut), 86'400 + 90.25);
  EXPECT_DOUBLE_EQ(loggedOut.SecondsSince(back), -(86'400 + 90.25));
  EXPECT_EQ(back - loggedOut, hours(24) + seconds(90) + milliseconds(250));
  EXPECT_EQ((loggedOut + hours(2)).Hour(), 0);
  EXPECT_EQ(loggedOut.ToUnixSeconds(), 1773525600);
  EXPECT_EQ(DateTime::FromUnixSeconds(1773525600), loggedOut);
  EXPECT_EQ(loggedOut.ToSystemTime(), sys_days(2026y / 3 / 14) + hours(22));
  // The system clock ends long before the date-time does.
  EXPECT_GT(DateTime::MaxValue().ToSystemTime(), sys_days(2262y / 1 / 1));
  // Signed 64-bit nanoseconds around 1970 reach from 1677 to 2262. On such a clock both
  // conversions have to stop at the ends, as a wrapped value could land anywhere.
  EXPECT_LT(DateTime::MinValue().ToSystemTime(), sys_days(1678y / 1 / 1));
  EXPECT_EQ(DateTime::FromUnixSeconds(-1).ToIsoString(), "1969-12-31T23:59:59Z");
  // Rounds down: a millisecond before 1970 belongs to second -1, where division towards zero would
  // give 0.
  EXPECT_EQ(DateTime::FromUtc(system_clock::time_point(milliseconds(-1))).ToUnixSeconds(), -1);
}

TEST(DateTime, TextRoundTripsEveryKindAndRejectsWhatIsNotADate) {
  struct Case {
    const char* text;
    DateTimeKind kind;
    const char* iso;
    const char* roundTrip;
  };
  // The short form drops trailing zeros of the fraction and the round-trip form writes seven
  // digits: .120 becomes .12 and .1200000. Further digits are cut, not rounded, so .123456789
  // gives .1234567.
  const Case cases[] = {
      {"0001-01-01T00:00:00", DateTimeKind::Unspecified, "0001-01-01T00:00:00",
       "0001-01-01T00:00:00.0000000"},
      {"2026-12-26T12:00:00Z", DateTimeKind::Utc, "2026-12-26T12:00:00Z",
       "2026-12-26T12:00:00.0000000Z"},
      {"2026-12-26T14:30:00.120+02:30", DateTimeKind::Local, "2026-12-26T14:30:00.12+02:30",
       "2026-12-26T14:30:00.1200000+02:30"},
      {"2026-12-26T07:00:00.123456789-0500", DateTimeKind::Local,
       "2026-12-26T07:00:00.1234567-05:00", "2026-12-26T07:00:00.1234567-05:00"},
      {"9999-12-31T23:59:59.9999999Z", DateTimeKind::Utc, "9999-12-31T23:59:59.9999999Z",
       "9999-12-31T23:59:59.9999999Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto time = DateTime::Parse(c.text);
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(time->Kind(), c.kind);
    EXPECT_EQ(time->ToIsoString(), c.iso);
    EXPECT_EQ(time->ToRoundTripString(), c.roundTrip);
    // Compares readings, since plain equality would not notice a changed offset.
    EXPECT_TRUE(DateTime::Parse(c.iso)->SameReading(*time));
  }
  struct Bad {
    const char* text;
    DateTime::ParseResult result;
  };
  // The last entry is well formed, but 00:30 at +01:00 is 23:30 UTC on the day before the first
  // one, hence OutOfRange and not NotIso8601.
  const Bad bad[] = {
      {"2026-12-26", DateTime::ParseResult::NotIso8601},
      {"2026-02-29T00:00:00", DateTime::ParseResult::NotIso8601},
      {"2026-12-26T12:00:60", DateTime::ParseResult::NotIso8601},
      {"2026-12-26T12:00:00+2", DateTime::ParseResult::NotIso8601},
      {"2026-12-26T12:00:00+24:00", DateTime::ParseResult::NotIso8601},
      {"0000-12-31T00:00:00", DateTime::ParseResult::OutOfRange},
      {"0001-01-01T00:30:00+01:00", DateTime::ParseResult::OutOfRange},
  };
  for (const Bad& b : bad) {
    // Starts from a value other than the default, so a failed parse that resets its output is
    // caught too.
    DateTime kept = DateTime::FromUnixSeconds(7);
    EXPECT_EQ(DateTime::Parse(b.text, kept), b.result) << b.text;
    EXPECT_EQ(kept, DateTime::FromUnixSeconds(7)) << b.text;
  }
}

}  // namespace
}  // namespace zorrel::reflect
