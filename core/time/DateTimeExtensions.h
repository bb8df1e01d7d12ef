// Conversions between date-times and Unix timestamps, and the day/month/year text the screens
// show. "Now" is the run's clock, so tests and replays see the time they set.
#pragma once

#include <cstdint>
#include <string>

#include "core/time/DateTime.h"

namespace zorrel::core::DateTimeExtensions {

// The run clock's now: the local reading with the device's offset, and UTC.
DateTime Now();
DateTime UtcNow();
// The date-time with its offset from UTC: its own offset for a local one, the device's current
// offset for an unspecified one, zero for a UTC one.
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
