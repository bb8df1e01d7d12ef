// Time since the Unix epoch on the run's UTC clock, for the analytics session times. Independent
// of the device's time zone.
#pragma once

#include "core/time/DateTime.h"

namespace zorrel::core::TimeUtils {

// 1970-01-01 00:00:00 UTC.
inline const DateTime EpochTime = DateTime::FromUnixSeconds(0);

// Seconds, with fraction, from 1970-01-01 00:00:00 to now (UTC).
double LocalSeconds();
// The same span in milliseconds, with fraction.
double LocalMilliSeconds();

}  // namespace zorrel::core::TimeUtils
