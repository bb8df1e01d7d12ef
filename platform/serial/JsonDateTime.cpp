// Date-times in saved records: ISO 8601, UTC, 100 ns precision ("2026-01-01T08:30:00.5Z").
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/serial/detail/JsonParts.h"

namespace zorrel::serial::detail {

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

bool ParseDigits(std::string_view text, std::size_t& at, std::size_t count, int& out) {
  if (at + count > text.size()) {
    return false;
  }
  out = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') {
      return false;
    }
    out = out * 10 + (c - '0');
  }
  at += count;
  return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) {
    return false;
  }
  ++at;
  return true;
}

}  // namespace

std::string DateTimeText(const reflect::DateTime& time) {
  using namespace std::chrono;
  const auto ticks = floor<Ticks>(time);
  const auto day = floor<days>(ticks);
  const year_month_day date{day};
  const auto sinceMidnight = ticks - day;
  const auto h = duration_cast<hours>(sinceMidnight);
  const auto m = duration_cast<minutes>(sinceMidnight - h);
  const auto s = duration_cast<seconds>(sinceMidnight - h - m);
  const auto fraction = (sinceMidnight - h - m - s).count();
  std::string text =
      fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), h.count(),
                  m.count(), s.count());
  if (fraction != 0) {
    std::string digits = fmt::format(".{:07}", fraction);
    while (digits.back() == '0')
      digits.pop_back();
    text += digits;
  }
  text += 'Z';
  return text;
}

DateTimeRead ParseDateTime(std::string_view text, reflect::DateTime& out) {
  using namespace std::chrono;
  std::size_t at = 0;
  int y, mo, d, h, mi, s;
  if (!ParseDigits(text, at, 4, y) || !Expect(text, at, '-') || !ParseDigits(text, at, 2, mo) ||
      !Expect(text, at, '-') || !ParseDigits(text, at, 2, d) || !Expect(text, at, 'T') ||
      !ParseDigits(text, at, 2, h) || !Expect(text, at, ':') || !ParseDigits(text, at, 2, mi) ||
      !Expect(text, at, ':') || !ParseDigits(text, at, 2, s)) {
    return DateTimeRead::NotIso8601;
  }
  const year_month_day date{year(y), month(static_cast<unsigned>(mo)),
                            day(static_cast<unsigned>(d))};
  if (!date.ok() || h > 23 || mi > 59 || s > 59) {
    return DateTimeRead::NotIso8601;
  }
  std::int64_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    int digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      // Digits beyond 100 ns are dropped.
      if (digits < 7) {
        fraction = fraction * 10 + (text[at] - '0');
      }
      ++digits;
      ++at;
    }
    if (digits == 0) {
      return DateTimeRead::NotIso8601;
    }
    for (int i = digits; i < 7; ++i)
      fraction *= 10;
  }
  minutes offset{0};
  if (at < text.size() && text[at] == 'Z') {
    ++at;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    const bool negative = text[at] == '-';
    ++at;
    int oh, om;
    if (!ParseDigits(text, at, 2, oh)) {
      return DateTimeRead::NotIso8601;
    }
    Expect(text, at, ':');
    if (!ParseDigits(text, at, 2, om) || oh > 23 || om > 59) {
      return DateTimeRead::NotIso8601;
    }
    offset = minutes(oh * 60 + om);
    if (negative) {
      offset = -offset;
    }
  }
  if (at != text.size()) {
    return DateTimeRead::NotIso8601;
  }
  const auto ticks = sys_days(date).time_since_epoch() + hours(h) + minutes(mi) + seconds(s) +
                     Ticks(fraction) - offset;
  // The clock counts finer than 100 ns in 64 bits, so it spans fewer years than the text can
  // name ("0001-01-01" would overflow it).
  if (ticks < duration_cast<Ticks>(reflect::DateTime::duration::min()) ||
      ticks > duration_cast<Ticks>(reflect::DateTime::duration::max())) {
    return DateTimeRead::OutOfRange;
  }
  out = reflect::DateTime(duration_cast<system_clock::duration>(ticks));
  return DateTimeRead::Read;
}

}  // namespace zorrel::serial::detail
