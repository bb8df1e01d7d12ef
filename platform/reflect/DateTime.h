// The game's date and time: a calendar reading from 0001-01-01 to 9999-12-31 in 100 ns steps,
// with what it is relative to (UTC, the device's local time with its offset, or unspecified).
// Saved records, tables, rewards and timers all hold this one type; two values compare by the
// instant they name in UTC, so a local and a UTC reading of the same moment are equal.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace zorrel::reflect {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
 public:
  // 100 ns ticks: the step of every date-time and of their differences.
  using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  // Ticks of 9999-12-31T23:59:59.9999999 counted from 0001-01-01T00:00:00.
  static constexpr std::int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;

  // 0001-01-01T00:00:00, unspecified: the default a record holds before it is set.
  constexpr DateTime() = default;
  // A calendar reading; throws std::out_of_range for a day or time that does not exist. A local
  // reading takes its offset from UTC (a UTC or unspecified one has none).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified,
           std::chrono::seconds offset = std::chrono::seconds(0));

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return FromTicks(kMaxTicks, DateTimeKind::Unspecified); }
  // The wall reading of `ticks` since 0001-01-01, clamped to the range.
  static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind,
                            std::chrono::seconds offset = std::chrono::seconds(0));

  // An instant of the system clock (what the platform clock's UtcNow gives), as UTC.
  static DateTime FromUtc(std::chrono::system_clock::time_point utc);
  // The same instant as the local reading `offset` away from UTC.
  static DateTime FromLocal(std::chrono::system_clock::time_point utc, std::chrono::seconds offset);
  static DateTime FromUnixSeconds(std::int64_t seconds);

  DateTimeKind Kind() const { return kind_; }
  // The local reading's offset from UTC; zero for UTC and unspecified readings.
  std::chrono::seconds Offset() const { return std::chrono::seconds(offsetSeconds_); }
  // The wall reading in ticks since 0001-01-01, as written (not shifted to UTC).
  std::int64_t Ticks() const { return ticks_; }
  // The instant in ticks since 0001-01-01 UTC (an unspecified reading counts as UTC).
  std::int64_t UtcTicks() const { return ticks_ - std::int64_t(offsetSeconds_) * kTicksPerSecond; }
  bool IsDefault() const { return ticks_ == 0 && kind_ == DateTimeKind::Unspecified; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  // Midnight of the reading's own day, same kind and offset.
  DateTime Date() const;

  // The same instant as UTC, or as a local reading `offset` away from UTC.
  DateTime ToUtc() const;
  DateTime ToLocal(std::chrono::seconds offset) const;
  // The instant on the system clock, clamped to what a time point can hold (about 1678 to 2262).
  std::chrono::system_clock::time_point ToSystemTime() const;
  // Whole seconds since 1970-01-01T00:00:00Z, rounded down.
  std::int64_t ToUnixSeconds() const;

  // Moves the reading, kind and offset kept; clamped to the range.
  DateTime Add(Duration span) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const;
  // Seconds, with fraction, from `earlier` to this instant (negative when `earlier` is later).
  double SecondsSince(const DateTime& earlier) const;

  friend DateTime operator+(const DateTime& time, Duration span) { return time.Add(span); }
  friend DateTime operator-(const DateTime& time, Duration span) { return time.Add(-span); }
  // The span between the two instants, in UTC.
  friend Duration operator-(const DateTime& later, const DateTime& earlier) {
    return Duration(later.UtcTicks() - earlier.UtcTicks());
  }
  friend bool operator==(const DateTime& a, const DateTime& b) {
    return a.UtcTicks() == b.UtcTicks();
  }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    return a.UtcTicks() <=> b.UtcTicks();
  }
  // Same instant, kind and offset: what a round trip through text must keep.
  bool SameReading(const DateTime& other) const {
    return ticks_ == other.ticks_ && kind_ == other.kind_ && offsetSeconds_ == other.offsetSeconds_;
  }

  // ISO 8601 text: "yyyy-MM-ddTHH:mm:ss", the fraction with trailing zeros dropped (none when
  // whole), then "Z" for UTC, "+hh:mm" for local, nothing for unspecified. The default value is
  // "0001-01-01T00:00:00".
  std::string ToIsoString() const;
  // The same with all seven fraction digits ("o" form).
  std::string ToRoundTripString() const;

  enum class ParseResult { Read, NotIso8601, OutOfRange };
  // ISO 8601 "yyyy-MM-ddTHH:mm:ss" with an optional fraction of any length (digits past 100 ns
  // dropped) and an optional zone: "Z" (UTC), "+hh:mm", "+hhmm" or "+hh" (local at that
  // offset), none (unspecified). `out` is kept unless Read.
  static ParseResult Parse(std::string_view text, DateTime& out);
  static std::optional<DateTime> Parse(std::string_view text);

 private:
  std::int64_t ticks_ = 0;
  std::int32_t offsetSeconds_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace zorrel::reflect
