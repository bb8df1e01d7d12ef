// A date and time on the wall clock together with what it is relative to: UTC, the device's
// local time, or unspecified. The game's one date-time type lives in the platform (saved records
// and tables read and write it); this names it for the game code.
#pragma once

#include <chrono>

#include "platform/reflect/DateTime.h"

namespace zorrel::core {

using reflect::DateTime;
using reflect::DateTimeKind;

// A wall-clock reading with its offset from UTC: the instant is value - offset.
struct DateTimeOffset {
  DateTime value;
  std::chrono::seconds offset{0};

  DateTime UtcInstant() const {
    return DateTime::FromTicks(value.Ticks(), DateTimeKind::Utc) - DateTime::Duration(offset);
  }
};

}  // namespace zorrel::core
