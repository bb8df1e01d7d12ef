// A date and time on the wall clock together with what it is relative to: UTC, the device's
// local time, or unspecified (treated as local, as a date read from a text would be).
#pragma once

#include <chrono>

namespace zorrel::core {

enum class DateTimeKind { Unspecified, Utc, Local };

struct DateTime {
  // The wall-clock reading, counted as if it were UTC (a local reading is not shifted back).
  std::chrono::system_clock::time_point value;
  DateTimeKind kind = DateTimeKind::Unspecified;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// A wall-clock reading with its offset from UTC: the instant is value - offset.
struct DateTimeOffset {
  std::chrono::system_clock::time_point value;
  std::chrono::seconds offset{0};

  std::chrono::system_clock::time_point UtcInstant() const { return value - offset; }
};

}  // namespace zorrel::core
