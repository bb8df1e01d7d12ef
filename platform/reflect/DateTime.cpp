/*
 * Turns calendar readings, clock instants and ISO 8601 text into one count of 100 ns ticks, and
 * back. The stored count is the wall reading, and a local reading also keeps its offset, so
 * instants are always derived by subtracting that offset. Apart from the checking constructor, new
 * values are built through FromTicks, which clamps to the supported range; the arithmetic before
 * it saturates or clamps so that int64 does not wrap first. Calendar fields are computed from the
 * ticks on demand, and text goes through one writer and one strict parser.
 */
#include "platform/reflect/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace zorrel::reflect {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochDays = 719'162;
constexpr std::int64_t kUnixEpochTicks = kUnixEpochDays * DateTime::kTicksPerDay;
constexpr std::int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
// Offsets beyond a day do not exist on any clock.
constexpr std::int64_t kMaxOffsetSeconds = 24 * 3600 - 60;

// Readings past either end of the calendar stop at its first or last tick.
std::int64_t Clamp(std::int64_t ticks) {
  return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks);
}

// Adds without overflowing: the sum saturates where int64 would wrap.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  // A sum overflows only when both operands have the same sign, so the sign of b tells which end
  // was passed.
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
  return sum;
}

// Counts from 0001-01-01 as day 0, which makes 1970-01-01 day 719162. The callers check that the
// date exists before asking.
std::int64_t DaysFromCivil(int year, int month, int day) {
  const sys_days date{year_month_day{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                     std::chrono::day(unsigned(day))}};
  return std::int64_t(date.time_since_epoch().count()) + kUnixEpochDays;
}

year_month_day CivilOf(std::int64_t ticks) {
  // Stored ticks are not negative, so the division rounds down to the start of the day.
  return year_month_day{sys_days{days(ticks / DateTime::kTicksPerDay - kUnixEpochDays)}};
}

// Reads exactly `count` digits. `at` moves only on success, but `out` may already be changed on
// failure.
bool Digits(std::string_view text, std::size_t& at, std::size_t count, int& out) {
  if (at + count > text.size())
    return false;
  out = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9')
      return false;
    out = out * 10 + (c - '0');
  }
  at += count;
  return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c)
    return false;
  ++at;
  return true;
}

std::string Text(const DateTime& time, bool allFractionDigits) {
  const std::int64_t ticks = time.Ticks();
  const year_month_day date = CivilOf(ticks);
  const std::int64_t ofDay = ticks % DateTime::kTicksPerDay;
  const std::int64_t second = ofDay / DateTime::kTicksPerSecond;
  char buffer[48];
  int length = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d",
                             int(date.year()), unsigned(date.month()), unsigned(date.day()),
                             int(second / 3600), int(second / 60 % 60), int(second % 60));
  std::string text(buffer, std::size_t(length));
  const std::int64_t fraction = ofDay % DateTime::kTicksPerSecond;
  // The short form drops the fraction when it is zero, so the trimming below always meets a
  // nonzero digit before the dot: 1,500,000 ticks become ".1500000" and then ".15".
  if (allFractionDigits || fraction != 0) {
    length = std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
    std::string digits(buffer, std::size_t(length));
    while (!allFractionDigits && digits.back() == '0')
      digits.pop_back();
    text += digits;
  }
  switch (time.Kind()) {
    case DateTimeKind::Utc:
      text += 'Z';
      break;
    case DateTimeKind::Local: {
      const std::int64_t offset = time.Offset().count();
      // The sign is written separately, because dividing a negative offset would put a minus on
      // both parts. -19800 seconds is 330 minutes, written "-05:30".
      const std::int64_t minutes = (offset < 0 ? -offset : offset) / 60;
      length = std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offset < 0 ? '-' : '+',
                             int(minutes / 60), int(minutes % 60));
      text.append(buffer, std::size_t(length));
      break;
    }
    case DateTimeKind::Unspecified:
      break;
  }
  return text;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind, std::chrono::seconds offset) {
  const year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                            std::chrono::day(unsigned(day))};
  // date.ok() rejects days that the month lacks, such as 30 February, and second 60 is refused
  // too. The offset is checked for each kind, though only a local reading keeps it.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || !date.ok() || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      std::abs(offset.count()) > kMaxOffsetSeconds) {
    throw std::out_of_range("The date-time does not exist");
  }
  ticks_ = DaysFromCivil(year, month, day) * kTicksPerDay +
           (std::int64_t(hour) * 3600 + minute * 60 + second) * kTicksPerSecond;
  kind_ = kind;
  offsetSeconds_ = kind == DateTimeKind::Local ? std::int32_t(offset.count()) : 0;
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind, std::chrono::seconds offset) {
  DateTime time;
  // Only the wall reading is clamped here, so UtcTicks of a local reading near either end can
  // still lie outside the range by up to its offset.
  time.ticks_ = Clamp(ticks);
  time.kind_ = kind;
  if (kind == DateTimeKind::Local) {
    time.offsetSeconds_ = std::int32_t(
        std::clamp<std::int64_t>(offset.count(), -kMaxOffsetSeconds, kMaxOffsetSeconds));
  }
  return time;
}

DateTime DateTime::FromUtc(std::chrono::system_clock::time_point utc) {
  // Rounds down rather than towards zero, so instants before 1970 land on the tick that contains
  // them.
  const auto ticks = std::chrono::floor<Duration>(utc.time_since_epoch()).count();
  return FromTicks(SaturatingAdd(ticks, kUnixEpochTicks), DateTimeKind::Utc);
}

DateTime DateTime::FromLocal(std::chrono::system_clock::time_point utc,
                             std::chrono::seconds offset) {
  return FromUtc(utc).ToLocal(offset);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  // One second more than the last one in range, 253,402,300,800. Clamping to it before the
  // multiplication keeps the product within int64, and FromTicks then brings the result to the
  // first or last tick.
  const std::int64_t limit = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond + 1;
  const std::int64_t clamped = std::clamp<std::int64_t>(seconds, -limit, limit);
  return FromTicks(clamped * kTicksPerSecond + kUnixEpochTicks, DateTimeKind::Utc);
}

int DateTime::Year() const {
  return int(CivilOf(ticks_).year());
}

int DateTime::Month() const {
  return int(unsigned(CivilOf(ticks_).month()));
}

int DateTime::Day() const {
  return int(unsigned(CivilOf(ticks_).day()));
}

// Days, hours and minutes are whole numbers of ticks, so each time field is the remainder of the
// next larger unit divided by its own.
int DateTime::Hour() const {
  return int(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond));
}

int DateTime::Minute() const {
  return int(ticks_ % (3600 * kTicksPerSecond) / kTicksPerMinute);
}

int DateTime::Second() const {
  return int(ticks_ % kTicksPerMinute / kTicksPerSecond);
}

DateTime DateTime::Date() const {
  // Works on the wall reading, so 00:30 at +01:00 keeps its own date although the day in UTC is
  // the one before.
  return FromTicks(ticks_ - ticks_ % kTicksPerDay, kind_, Offset());
}

DateTime DateTime::ToUtc() const {
  return FromTicks(UtcTicks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocal(std::chrono::seconds offset) const {
  // The same clamped offset shifts the ticks and is stored. Shifting by the raw value would change
  // the instant, since FromTicks limits only the offset it stores.
  const auto clamped =
      std::clamp<std::int64_t>(offset.count(), -kMaxOffsetSeconds, kMaxOffsetSeconds);
  return FromTicks(UtcTicks() + clamped * kTicksPerSecond, DateTimeKind::Local,
                   std::chrono::seconds(clamped));
}

std::chrono::system_clock::time_point DateTime::ToSystemTime() const {
  using TimePoint = std::chrono::system_clock::time_point;
  const Duration sinceEpoch(UtcTicks() - kUnixEpochTicks);
  // The limits are rounded inwards to whole ticks, and the clamp comes before the cast: on a
  // nanosecond clock, converting a far date would overflow.
  const auto earliest = std::chrono::ceil<Duration>(TimePoint::min().time_since_epoch());
  const auto latest = std::chrono::floor<Duration>(TimePoint::max().time_since_epoch());
  return TimePoint(
      std::chrono::duration_cast<TimePoint::duration>(std::clamp(sinceEpoch, earliest, latest)));
}

std::int64_t DateTime::ToUnixSeconds() const {
  const std::int64_t ticks = UtcTicks() - kUnixEpochTicks;
  std::int64_t seconds = ticks / kTicksPerSecond;
  // Integer division rounds towards zero, so instants before 1970 need one less: half a second
  // before the epoch is -5,000,000 ticks, which divides to 0 and becomes -1.
  if (ticks % kTicksPerSecond < 0)
    --seconds;
  return seconds;
}

// Moves the wall reading and leaves the offset alone, so a local time takes no account of a change
// of clocks in between.
DateTime DateTime::Add(Duration span) const {
  return FromTicks(SaturatingAdd(ticks_, span.count()), kind_, Offset());
}

DateTime DateTime::AddSeconds(double seconds) const {
  // Anything beyond the range saturates; so does a span too large for the tick count.
  const double ticks = std::round(seconds * double(kTicksPerSecond));
  // Not-a-number would pass through the clamp below, and converting it to an integer is undefined.
  if (std::isnan(ticks))
    return *this;
  // As long as the whole calendar, so a larger span, even an infinite one, still ends at the first
  // or last tick, and the conversion to int64 stays defined.
  const double limit = double(kMaxTicks) + 1.0;
  return Add(Duration(std::int64_t(std::clamp(ticks, -limit, limit))));
}

DateTime DateTime::AddDays(double days) const {
  // A day here is 86,400 seconds, and fractions count: 0.5 moves the reading by 12 hours.
  return AddSeconds(days * 86'400.0);
}

double DateTime::SecondsSince(const DateTime& earlier) const {
  // The difference is taken between UTC instants, so readings with different offsets can be
  // compared.
  return std::chrono::duration<double>(*this - earlier).count();
}

std::string DateTime::ToIsoString() const {
  return Text(*this, false);
}

std::string DateTime::ToRoundTripString() const {
  return Text(*this, true);
}

DateTime::ParseResult DateTime::Parse(std::string_view text, DateTime& out) {
  std::size_t at = 0;
  int y, mo, d, h, mi, s;
  if (!Digits(text, at, 4, y) || !Expect(text, at, '-') || !Digits(text, at, 2, mo) ||
      !Expect(text, at, '-') || !Digits(text, at, 2, d) || !Expect(text, at, 'T') ||
      !Digits(text, at, 2, h) || !Expect(text, at, ':') || !Digits(text, at, 2, mi) ||
      !Expect(text, at, ':') || !Digits(text, at, 2, s)) {
    return ParseResult::NotIso8601;
  }
  const year_month_day date{std::chrono::year(y), std::chrono::month(unsigned(mo)),
                            std::chrono::day(unsigned(d))};
  // Two digits cannot be negative, so only upper limits are tested for the time. This comes before
  // the year check, so year 0 with an impossible day is malformed text, while
  // "0000-01-01T00:00:00" is out of range.
  if (!date.ok() || h > 23 || mi > 59 || s > 59)
    return ParseResult::NotIso8601;
  if (y < 1)
    return ParseResult::OutOfRange;
  std::int64_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    int digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      // Digits after the seventh are skipped but still counted, so the scaling below leaves the
      // value alone: ".123456789" gives 1,234,567 ticks, while ".5" is scaled from 5 to 5,000,000.
      if (digits < 7)
        fraction = fraction * 10 + (text[at] - '0');
      ++digits;
      ++at;
    }
    if (digits == 0)
      return ParseResult::NotIso8601;
    for (int i = digits; i < 7; ++i)
      fraction *= 10;
  }
  DateTimeKind kind = DateTimeKind::Unspecified;
  std::int64_t offset = 0;
  if (at < text.size() && text[at] == 'Z') {
    ++at;
    kind = DateTimeKind::Utc;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    const bool negative = text[at] == '-';
    ++at;
    int oh = 0, om = 0;
    if (!Digits(text, at, 2, oh))
      return ParseResult::NotIso8601;
    // The minutes may be left out only when the text ends after the hours. The colon is optional,
    // hence the ignored result, but once it is there two digits must follow.
    if (at < text.size()) {
      Expect(text, at, ':');
      if (!Digits(text, at, 2, om))
        return ParseResult::NotIso8601;
    }
    if (oh > 23 || om > 59)
      return ParseResult::NotIso8601;
    // The sign is applied to hours and minutes together, so "-05:30" is -19800 seconds. "+00:00"
    // stays a local reading with offset 0 and does not become UTC.
    offset = (std::int64_t(oh) * 60 + om) * 60;
    if (negative)
      offset = -offset;
    kind = DateTimeKind::Local;
  }
  // Leftover characters, such as a space after the zone, make the whole text invalid.
  if (at != text.size())
    return ParseResult::NotIso8601;
  const std::int64_t ticks = DaysFromCivil(y, mo, d) * kTicksPerDay +
                             (std::int64_t(h) * 3600 + mi * 60 + s) * kTicksPerSecond + fraction;
  // The instant must lie in the range too: "0001-01-01T00:00:00+01:00" is before the first day.
  const std::int64_t utcTicks = ticks - offset * kTicksPerSecond;
  if (utcTicks < 0 || utcTicks > kMaxTicks)
    return ParseResult::OutOfRange;
  // The checks above keep both values within FromTicks's limits (the largest offset, 23:59, is
  // exactly its maximum), so the reading is stored as written.
  out = FromTicks(ticks, kind, std::chrono::seconds(offset));
  return ParseResult::Read;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  DateTime time;
  // Malformed and out-of-range text both come back empty; the other overload tells them apart.
  if (Parse(text, time) != ParseResult::Read)
    return std::nullopt;
  return time;
}

}  // namespace zorrel::reflect
