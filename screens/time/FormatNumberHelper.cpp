/*
 * Turns counts of seconds or milliseconds into short texts. A count goes through Split, which
 * breaks its magnitude into days, hours, minutes and seconds, and the formatter then picks the
 * parts it shows. Split drops the sign, so the elapsed and remaining texts clamp a negative span
 * to zero beforehand, while ToTimeString and ToShortTimeString show its size. The SetTimeRemain
 * functions take milliseconds and get their seconds from SecondsLeft; the ConvertSecond functions
 * wrap seconds as a duration and hand it on. Parts of a unit are cut off, not rounded.
 */
#include "screens/time/FormatNumberHelper.h"

#include <fmt/format.h>

#include "platform/ui/Graphic.h"
#include "screens/time/GlobalCountDown.h"

namespace zorrel::screens {
namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// A duration as a clock shows it: whole days, then hours 0-23, minutes and seconds 0-59.
struct Clock {
  std::int64_t days, hours, minutes, seconds;
};

Clock Split(std::int64_t totalSeconds) {
  const std::int64_t s = totalSeconds < 0 ? -totalSeconds : totalSeconds;
  // Each remainder strips the larger units before the division counts the next one: 93784 seconds
  // give 1 day, 7384 / 3600 = 2 hours, 184 / 60 = 3 minutes and 4 seconds.
  return {s / kDay, s % kDay / kHour, s % kHour / kMinute, s % kMinute};
}

Clock Split(FormatNumberHelper::Duration duration) {
  // The cast truncates toward zero, so -1500 ms becomes -1 and is shown as one second.
  return Split(std::chrono::duration_cast<std::chrono::seconds>(duration).count());
}

// Whole seconds left from one millisecond time to another; none once the end has passed, which
// shows as a zero clock.
std::int64_t SecondsLeft(std::int64_t fromMillis, std::int64_t toMillis) {
  return toMillis > fromMillis ? (toMillis - fromMillis) / 1000 : 0;
}

// "1 minute ago": the singular only strictly between none and two of the unit.
std::string Ago(std::int64_t component, double total, const char* unit) {
  return fmt::format("{} {}{} ago", component, unit, total > 0 && total < 2 ? "" : "s");
}

}  // namespace

std::string FormatNumberHelper::ConvertToTimeElapsed(std::int64_t endTime, std::int64_t) {
  std::int64_t elapsed = GlobalCountDown::CurrentTimeSecond() - endTime;
  // Without this, Split would show a time ahead of now as equally long ago.
  if (elapsed < 0)
    elapsed = 0;
  const Clock clock = Split(elapsed);
  // The fraction chooses both the unit and the singular: 5400 seconds are 1.5 hours and read "1
  // hour ago", 7200 are exactly 2 and read "2 hours ago".
  const double hours = static_cast<double>(elapsed) / kHour;
  if (hours < 1)
    return Ago(clock.minutes, static_cast<double>(elapsed) / kMinute, "minute");
  if (hours < 24)
    return Ago(clock.hours, hours, "hour");
  return Ago(clock.days, static_cast<double>(elapsed) / kDay, "day");
}

void FormatNumberHelper::SetTimeRemain(ui::Text& text, std::int64_t currentTime,
                                       std::int64_t nextTimeRemain) {
  const Clock c = Split(SecondsLeft(currentTime, nextTimeRemain));
  text.SetText(fmt::format("{:02}:{:02}:{:02}", c.hours, c.minutes, c.seconds));
}

void FormatNumberHelper::SetTimeRemainWithHHMMSS(ui::Text& text, std::int64_t currentTime,
                                                 std::int64_t endTime) {
  const Clock c = Split(SecondsLeft(currentTime, endTime));
  // Split caps hours at 23, so the days are added back: 49 hours arrive as 2 days and 1 hour and
  // read "49h:00m:00s".
  text.SetText(fmt::format("{:02}h:{:02}m:{:02}s", c.hours + 24 * c.days, c.minutes, c.seconds));
}

void FormatNumberHelper::SetTimeRemainWithDDHHMMSS(ui::Text& text, std::int64_t currentTime,
                                                   std::int64_t endTime,
                                                   std::string_view originString) {
  // Equal times do not stop here: they go on and get the zero clock with originString before it.
  if (endTime - currentTime < 0) {
    text.SetText("00d:00h:00m:00s");
    return;
  }
  const Clock c = Split(SecondsLeft(currentTime, endTime));
  text.SetText(fmt::format("{}{:02}d:{:02}h:{:02}m:{:02}s", originString, c.days, c.hours,
                           c.minutes, c.seconds));
}

void FormatNumberHelper::FormatNumberToMMHHDD(ui::Text& text, std::int64_t time,
                                              std::string_view originstring) {
  // Clamped here because Split would show -5 as five seconds.
  const Clock c = Split(time > 0 ? time : 0);
  text.SetText(fmt::format("{}{:02}:{:02}:{:02}", originstring, c.hours, c.minutes, c.seconds));
}

std::string FormatNumberHelper::ConvertSecondToTime(std::int64_t second, bool useSemiColon,
                                                    bool space) {
  return ToTimeString(std::chrono::seconds(second), useSemiColon, space);
}

std::string FormatNumberHelper::ToTimeString(Duration duration, bool useSemiColon, bool space) {
  const Clock c = Split(duration);
  std::int64_t first = c.minutes, second = c.seconds;
  char firstUnit = 'm', secondUnit = 's';
  // 93784 seconds read "01d02h", or "01:02" with colons, which 62 seconds give as well. Below one
  // hour the minutes and seconds set above stand, so zero reads "00m00s".
  if (c.days >= 1) {
    first = c.days, second = c.hours, firstUnit = 'd', secondUnit = 'h';
  } else if (c.hours >= 1) {
    first = c.hours, second = c.minutes, firstUnit = 'h', secondUnit = 'm';
  }
  const std::string_view gap = space ? " " : "";
  if (useSemiColon)
    return fmt::format("{:02}:{}{:02}", first, gap, second);
  return fmt::format("{:02}{}{}{:02}{}", first, firstUnit, gap, second, secondUnit);
}

std::string FormatNumberHelper::ConvertSecondToShortTime(std::int64_t second, bool useSemiColon) {
  return ToShortTimeString(std::chrono::seconds(second), useSemiColon);
}

std::string FormatNumberHelper::ToShortTimeString(Duration duration, bool useSemiColon) {
  const Clock c = Split(duration);
  // Seconds are the fallback, so zero reads "00s". 3599 seconds read "59m", since the smaller unit
  // is dropped.
  std::int64_t value = c.seconds;
  char unit = 's';
  if (c.days > 0) {
    value = c.days, unit = 'd';
  } else if (c.hours > 0) {
    value = c.hours, unit = 'h';
  } else if (c.minutes > 0) {
    value = c.minutes, unit = 'm';
  }
  if (useSemiColon)
    return fmt::format("{:02}", value);
  return fmt::format("{:02}{}", value, unit);
}

}  // namespace zorrel::screens
