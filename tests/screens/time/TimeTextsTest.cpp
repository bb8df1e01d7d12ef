/*
 * Pins down the time texts shown to players and the clock behind them. One fixture drives the
 * host's clock and a text component, for elapsed times, count-down labels and the global
 * count-down. The plain tests need no host and compare the strings made from durations. Units
 * matter throughout: the SetTimeRemain setters take two moments in milliseconds, while the elapsed
 * time, FormatNumberToMMHHDD and the second wrappers work in seconds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"
#include "screens/time/FormatNumberHelper.h"
#include "screens/time/GlobalCountDown.h"
#include "tests/support/HostFixture.h"

namespace zorrel::screens {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using Helper = FormatNumberHelper;

class TimeTexts : public zorrel::testing::HostFixture {
 protected:
  std::int64_t Now() const { return GlobalCountDown::CurrentTimeSecond(); }
  ui::Text& text = Make("Text").AddComponent<ui::Text>();
};

TEST_F(TimeTexts, NowFollowsTheRunsClock) {
  const std::int64_t start = Now();
  EXPECT_EQ(GlobalCountDown::CurrentTimeMillis() / 1000, start);
  // Half a second on top of two whole ones: the seconds are cut, not rounded, so they move by 2
  // while the milliseconds keep the 500.
  clock().Advance(2.5);
  EXPECT_EQ(Now(), start + 2);
  EXPECT_EQ(GlobalCountDown::CurrentTimeMillis() % 1000, 500);
}

TEST_F(TimeTexts, ElapsedTimeReadsInItsLargestUnit) {
  // Only the largest unit is kept and the rest is cut off: 150 s reads as 2 minutes, 59 min 59 s
  // is not yet an hour, and a day and two hours reads as 1 day.
  const struct {
    std::int64_t ago;
    const char* text;
  } cases[] = {
      {90, "1 minute ago"},
      {30, "0 minute ago"},
      {0, "0 minutes ago"},
      {150, "2 minutes ago"},
      {59 * 60 + 59, "59 minutes ago"},
      {3600, "1 hour ago"},
      {2 * 3600 + 5, "2 hours ago"},
      {23 * 3600, "23 hours ago"},
      {86400 + 7200, "1 day ago"},
      {3 * 86400, "3 days ago"},
      {-600, "0 minutes ago"},  // a time ahead of now
  };
  for (const auto& c : cases)
    EXPECT_EQ(Helper::ConvertToTimeElapsed(Now() - c.ago, 0), c.text) << c.ago;
}

TEST_F(TimeTexts, CountDownSettersPadAndStopAtZero) {
  const std::int64_t now = 1'000'000;
  // 25 hours ahead is one day and one hour, which separates the setters: the first drops the day,
  // the second counts it into the hours and the third gives it a field of its own.
  const std::int64_t day25h = now + 25 * 3600 * 1000;
  const std::int64_t past = now - 1;

  Helper::SetTimeRemain(text, now, day25h);
  EXPECT_EQ(text.text(), "01:00:00") << "whole days are dropped";
  Helper::SetTimeRemain(text, now, past);
  EXPECT_EQ(text.text(), "00:00:00");
  // 187.999 s: the last 999 ms are cut off, so the text shows 7 seconds and not 8.
  Helper::SetTimeRemain(text, now, now + (3 * 60 + 7) * 1000 + 999);
  EXPECT_EQ(text.text(), "00:03:07");

  Helper::SetTimeRemainWithHHMMSS(text, now, day25h);
  EXPECT_EQ(text.text(), "25h:00m:00s");
  Helper::SetTimeRemainWithHHMMSS(text, now, past);
  EXPECT_EQ(text.text(), "00h:00m:00s");

  Helper::SetTimeRemainWithDDHHMMSS(text, now, day25h, "Ends in ");
  EXPECT_EQ(text.text(), "Ends in 01d:01h:00m:00s");
  // The product is 10,627,200,000 and does not fit 32 bits, hence the LL. Two digits are the least
  // width of the day field, so 123 is shown in full.
  Helper::SetTimeRemainWithDDHHMMSS(text, now, now + 123LL * 86400 * 1000, "");
  EXPECT_EQ(text.text(), "123d:00h:00m:00s");
  Helper::SetTimeRemainWithDDHHMMSS(text, now, past, "Ends in ");
  EXPECT_EQ(text.text(), "00d:00h:00m:00s") << "no prefix once the time is past";

  // Takes a number of seconds: 90,061 is one day, 1 h, 1 min and 1 s, and the day is dropped.
  // Unlike the setter above, it keeps its prefix when the value is below zero.
  Helper::FormatNumberToMMHHDD(text, 25 * 3600 + 61, "Left ");
  EXPECT_EQ(text.text(), "Left 01:01:01");
  Helper::FormatNumberToMMHHDD(text, -1, "Left ");
  EXPECT_EQ(text.text(), "Left 00:00:00");
}

TEST(TimeStrings, TwoLargestUnitsInTwelveFormats) {
  const auto days = hours(2 * 24 + 5) + minutes(7);
  const auto hrs = hours(5) + minutes(7) + seconds(9);
  const auto mins = minutes(7) + seconds(9);
  // Units below the two largest are dropped, so 2 days 5 h 7 min loses its minutes. The first flag
  // swaps the unit letters for a colon, and the second puts a space between the two parts. A zero
  // duration falls through to minutes and seconds.
  const struct {
    FormatNumberHelper::Duration duration;
    bool useSemiColon, space;
    const char* text;
  } cases[] = {
      {days, false, false, "02d05h"},
      {days, false, true, "02d 05h"},
      {days, true, false, "02:05"},
      {days, true, true, "02: 05"},
      {hrs, false, false, "05h07m"},
      {hrs, false, true, "05h 07m"},
      {hrs, true, false, "05:07"},
      {hrs, true, true, "05: 07"},
      {mins, false, false, "07m09s"},
      {mins, false, true, "07m 09s"},
      {mins, true, false, "07:09"},
      {mins, true, true, "07: 09"},
      {seconds(0), false, false, "00m00s"},
      {seconds(0), true, false, "00:00"},
      {hours(24 * 123), false, false, "123d00h"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumberHelper::ToTimeString(c.duration, c.useSemiColon, c.space), c.text)
        << c.text;
  }
}

TEST(TimeStrings, SecondWrappersDefaultToColons) {
  // 3 h 4 min is given in seconds. With no flags passed, the colon form without a space is used.
  EXPECT_EQ(FormatNumberHelper::ConvertSecondToTime(3 * 3600 + 4 * 60), "03:04");
  EXPECT_EQ(FormatNumberHelper::ConvertSecondToTime(3 * 3600 + 4 * 60, false, true), "03h 04m");
  EXPECT_EQ(FormatNumberHelper::ConvertSecondToShortTime(59), "59");
  EXPECT_EQ(FormatNumberHelper::ConvertSecondToShortTime(59, false), "59s");
}

TEST(TimeStrings, ShortTimeShowsOnlyTheLargestUnit) {
  // The rest is cut and not rounded: 27 hours is one day, and 3 h 4 s is three hours.
  const struct {
    FormatNumberHelper::Duration duration;
    const char* text;
  } cases[] = {
      {seconds(59), "59s"},
      {hours(27), "01d"},
      {hours(3) + seconds(4), "03h"},
      {minutes(2) + seconds(1), "02m"},
      {seconds(0), "00s"},
      {hours(24 * 150), "150d"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatNumberHelper::ToShortTimeString(c.duration), c.text) << c.text;
}

TEST_F(TimeTexts, GlobalCountDownRunsOutAtZero) {
  GlobalCountDown::StartCountDown(seconds(10));
  StepSeconds(4, 1);
  EXPECT_EQ(GlobalCountDown::TimeLeft(), seconds(6));
  // 14 seconds in total against a count-down of 10, so the end lies four seconds back and the
  // remainder has to be held at zero.
  StepSeconds(10, 1);
  EXPECT_EQ(GlobalCountDown::TimeLeft(), seconds(0)) << "never negative";
}

}  // namespace
}  // namespace zorrel::screens
