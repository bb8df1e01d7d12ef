/*
 * Reads the time from the clock of the current Host and converts date-times to Unix time by way of
 * GetTimestamp, which pairs a date-time with its offset. The clock is fetched anew for each
 * reading, so a change of Host takes effect at once.
 */
#include "core/time/DateTimeExtensions.h"

#include <chrono>

#include <fmt/format.h>

#include "core/time/TimeUtils.h"
#include "platform/engine/Host.h"

namespace zorrel::core {

namespace {

using std::chrono::floor;

engine::IClock& Clock() {
  return engine::Host::Current().clock();
}

}  // namespace

double TimeUtils::LocalSeconds() {
  return std::chrono::duration<double>(Clock().UtcNow().time_since_epoch()).count();
}

double TimeUtils::LocalMilliSeconds() {
  return std::chrono::duration<double, std::milli>(Clock().UtcNow().time_since_epoch()).count();
}

DateTime DateTimeExtensions::Now() {
  return Clock().LocalDateTimeNow();
}

DateTime DateTimeExtensions::UtcNow() {
  return Clock().UtcDateTimeNow();
}

DateTimeOffset DateTimeExtensions::GetTimestamp(const DateTime& dateTime) {
  switch (dateTime.Kind()) {
    case DateTimeKind::Utc:
      return {dateTime, std::chrono::seconds(0)};
    case DateTimeKind::Local:
      return {dateTime, dateTime.Offset()};
    case DateTimeKind::Unspecified:
      break;
  }
  return {dateTime, Clock().LocalOffset()};
}

std::int64_t DateTimeExtensions::GetTimestampInSecond(const DateTime& dateTime) {
  // A local 12:00 with an offset of +2 hours becomes 10:00 UTC before the seconds are counted.
  return GetTimestamp(dateTime).UtcInstant().ToUnixSeconds();
}

DateTime DateTimeExtensions::ToDateTime(std::int64_t timestamp) {
  return DateTime::FromUnixSeconds(timestamp);
}

std::int64_t DateTimeExtensions::GetCurrentTimestampInSecond() {
  // floor rounds towards the past, also before 1970: -0.5 s gives -1, where a duration_cast would
  // give 0.
  return floor<std::chrono::seconds>(Clock().UtcNow().time_since_epoch()).count();
}

std::int64_t DateTimeExtensions::GetCurrentTimestampInMilliSecond() {
  return floor<std::chrono::milliseconds>(Clock().UtcNow().time_since_epoch()).count();
}

// Day and month are padded to two digits, so the fifth of March starts with 05/03.
std::string DateTimeExtensions::ToFormatDateTime(const DateTime& dateTime) {
  return fmt::format("{:02}/{:02}/{:04}", dateTime.Day(), dateTime.Month(), dateTime.Year());
}

}  // namespace zorrel::core
