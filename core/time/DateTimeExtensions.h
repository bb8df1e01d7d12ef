// Conversions between date-times and Unix timestamps, and the day/month/year text the screens
// show. "Now" is the run's clock, so tests and replays see the time they set.
#pragma once

#include <cstdint>
#include <string>

#include "core/time/DateTime.h"

namespace zorrel::core::DateTimeExtensions {

// The date-time with its offset from UTC: the device's current local offset for a local or
// unspecified one, zero for a UTC one.
DateTimeOffset GetTimestamp(const DateTime& dateTime);
// Whole Unix seconds of the date-time, its offset taken into account.
std::int64_t GetTimestampInSecond(const DateTime& dateTime);
// The UTC date-time of the given Unix seconds.
DateTime ToDateTime(std::int64_t timestamp);
std::int64_t GetCurrentTimestampInSecond();
std::int64_t GetCurrentTimestampInMilliSecond();
// "dd/MM/yyyy".
std::string ToFormatDateTime(const DateTime& dateTime);

}  // namespace zorrel::core::DateTimeExtensions
