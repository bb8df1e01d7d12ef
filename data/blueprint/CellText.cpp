#include "data/blueprint/CellText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "data/blueprint/AsciiCase.h"

namespace zorrel::data::cell {
namespace {

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

template <class Float>
bool FromCharsWhole(const char* first, const char* last, Float& value) {
  auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  return error == std::errc{} && end == last;
}

// Reads the mantissa with its thousands separators removed. A separator counts only after a
// digit of the integer part, as the invariant number rules say.
template <class Float>
bool ParseWithSeparators(std::string_view digits, bool negative, Float& value) {
  std::string clean;
  clean.reserve(digits.size() + 1);
  if (negative)
    clean.push_back('-');
  std::size_t i = 0;
  bool sawDigit = false;
  for (; i < digits.size(); ++i) {
    char c = digits[i];
    if (IsDigit(c)) {
      clean.push_back(c);
      sawDigit = true;
    } else if (c == ',' && sawDigit) {
      continue;
    } else {
      break;
    }
  }
  // After the integer part no separator may appear: the rest goes to from_chars as it is.
  std::string_view rest = digits.substr(i);
  if (rest.find(',') != std::string_view::npos)
    return false;
  if (!rest.empty() && rest[0] != '.' && rest[0] != 'e' && rest[0] != 'E')
    return false;
  if (!sawDigit && (rest.empty() || rest[0] != '.'))
    return false;
  clean.append(rest);
  return FromCharsWhole(clean.data(), clean.data() + clean.size(), value);
}

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

int Digits(std::string_view text, std::size_t at, std::size_t count, bool& ok) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!IsDigit(text[i])) {
      ok = false;
      return 0;
    }
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::int64_t TicksSinceEpoch(int year, unsigned month, unsigned day) {
  using namespace std::chrono;
  sys_days days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  return std::int64_t(days.time_since_epoch().count()) * kTicksPerDay;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlank(text[first]))
    ++first;
  while (last > first && IsBlank(text[last - 1]))
    --last;
  return text.substr(first, last - first);
}

bool IsBlankOnly(std::string_view text) {
  return TrimBlanks(text).empty();
}

template <class Int>
bool ParseInteger(std::string_view text, Int& value) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || !IsDigit(text[0]))
    return false;
  std::uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc{} || end != text.data() + text.size())
    return false;
  if constexpr (std::is_signed_v<Int>) {
    constexpr auto max = std::uint64_t(std::numeric_limits<Int>::max());
    if (magnitude > max + (negative ? 1 : 0))
      return false;
    // Negating in the unsigned domain keeps the most negative value exact.
    value = negative ? Int(std::int64_t(~magnitude + 1)) : Int(magnitude);
  } else {
    if (magnitude > std::uint64_t(std::numeric_limits<Int>::max()))
      return false;
    if (negative && magnitude != 0)
      return false;
    value = Int(magnitude);
  }
  return true;
}

template <class Float>
bool ParseFloat(std::string_view text, Float& value) {
  text = TrimBlanks(text);
  bool negative = false;
  std::string_view body = text;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (body.empty())
    return false;
  if (!IsDigit(body[0]) && body[0] != '.') {
    if (EqualsIgnoringCase(body, "Infinity")) {
      value = negative ? -std::numeric_limits<Float>::infinity()
                       : std::numeric_limits<Float>::infinity();
      return true;
    }
    if (EqualsIgnoringCase(body, "NaN")) {
      value = std::numeric_limits<Float>::quiet_NaN();
      return true;
    }
    return false;
  }
  if (body.find(',') != std::string_view::npos)
    return ParseWithSeparators(body, negative, value);
  // from_chars takes a minus but no plus: start at the minus when there is one.
  const char* first = negative ? body.data() - 1 : body.data();
  return FromCharsWhole(first, body.data() + body.size(), value);
}

template <class Float>
std::string FormatFloat(Float value) {
  if (std::isnan(value))
    return "NaN";
  if (std::isinf(value))
    return value < 0 ? "-Infinity" : "Infinity";
  std::array<char, 64> buffer;
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific);
  (void)error;  // 64 characters hold any float or double in scientific form
  std::string_view text(buffer.data(), std::size_t(end - buffer.data()));
  bool negative = text[0] == '-';
  if (negative)
    text.remove_prefix(1);
  std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c != '.')
      digits.push_back(c);
  }
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  constexpr int precision = std::is_same_v<Float, float> ? 7 : 15;
  std::string out = negative ? "-" : "";
  if (exponent > -5 && exponent < std::max(precision, int(digits.size()))) {
    if (exponent < 0) {
      out += "0.";
      out.append(std::size_t(-exponent - 1), '0');
      out += digits;
    } else if (std::size_t(exponent) + 1 >= digits.size()) {
      out += digits;
      out.append(std::size_t(exponent) + 1 - digits.size(), '0');
    } else {
      out.append(digits, 0, std::size_t(exponent) + 1);
      out += '.';
      out.append(digits, std::size_t(exponent) + 1);
    }
    return out;
  }
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out.append(digits, 1);
  }
  fmt::format_to(std::back_inserter(out), "E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out;
}

std::optional<DateTime> ParseRoundTripDate(std::string_view text) {
  // yyyy-MM-ddTHH:mm:ss.fffffff
  constexpr std::size_t kLocalLength = 27;
  if (text.size() < kLocalLength)
    return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      text[19] != '.') {
    return std::nullopt;
  }
  bool ok = true;
  int year = Digits(text, 0, 4, ok);
  int month = Digits(text, 5, 2, ok);
  int day = Digits(text, 8, 2, ok);
  int hour = Digits(text, 11, 2, ok);
  int minute = Digits(text, 14, 2, ok);
  int second = Digits(text, 17, 2, ok);
  int fraction = Digits(text, 20, 7, ok);
  if (!ok || year < 1 || hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month(unsigned(month)),
                                   std::chrono::day(unsigned(day))};
  if (!date.ok())
    return std::nullopt;

  std::int64_t offsetTicks = 0;
  std::string_view zone = text.substr(kLocalLength);
  if (zone == "Z") {
  } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
    int offsetHours = Digits(zone, 1, 2, ok);
    int offsetMinutes = Digits(zone, 4, 2, ok);
    if (!ok || offsetHours > 14 || offsetMinutes > 59)
      return std::nullopt;
    offsetTicks = (std::int64_t(offsetHours) * 3600 + offsetMinutes * 60) * kTicksPerSecond;
    if (zone[0] == '-')
      offsetTicks = -offsetTicks;
  } else if (!zone.empty()) {
    return std::nullopt;
  }

  std::int64_t ticks = TicksSinceEpoch(year, unsigned(month), unsigned(day)) +
                       (std::int64_t(hour) * 3600 + minute * 60 + second) * kTicksPerSecond +
                       fraction - offsetTicks;
  static const std::int64_t kEarliest = TicksSinceEpoch(1753, 1, 1);
  static const std::int64_t kLatest =
      TicksSinceEpoch(9999, 12, 31) + 86'399 * kTicksPerSecond + 9'970'000;
  if (ticks < kEarliest || ticks > kLatest)
    return std::nullopt;
  // A time point counts nanoseconds in 64 bits: about 292 years on either side of 1970.
  using Duration = DateTime::duration;
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
  static const std::int64_t kMaxTicks = std::chrono::duration_cast<Ticks>(Duration::max()).count();
  static const std::int64_t kMinTicks = std::chrono::duration_cast<Ticks>(Duration::min()).count();
  if (ticks > kMaxTicks || ticks < kMinTicks)
    return std::nullopt;
  auto span = Ticks(ticks);
  return DateTime(std::chrono::duration_cast<Duration>(span));
}

std::string FormatRoundTripDate(DateTime value) {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
  std::int64_t ticks = std::chrono::floor<Ticks>(value.time_since_epoch()).count();
  std::int64_t days = ticks / kTicksPerDay;
  std::int64_t ofDay = ticks % kTicksPerDay;
  if (ofDay < 0) {
    ofDay += kTicksPerDay;
    --days;
  }
  std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
  std::int64_t seconds = ofDay / kTicksPerSecond;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", int(date.year()),
                     unsigned(date.month()), unsigned(date.day()), seconds / 3600,
                     seconds / 60 % 60, seconds % 60, ofDay % kTicksPerSecond);
}

template bool ParseInteger<std::int8_t>(std::string_view, std::int8_t&);
template bool ParseInteger<std::uint8_t>(std::string_view, std::uint8_t&);
template bool ParseInteger<std::int16_t>(std::string_view, std::int16_t&);
template bool ParseInteger<std::uint16_t>(std::string_view, std::uint16_t&);
template bool ParseInteger<std::int32_t>(std::string_view, std::int32_t&);
template bool ParseInteger<std::uint32_t>(std::string_view, std::uint32_t&);
template bool ParseInteger<std::int64_t>(std::string_view, std::int64_t&);
template bool ParseInteger<std::uint64_t>(std::string_view, std::uint64_t&);
template bool ParseFloat<float>(std::string_view, float&);
template bool ParseFloat<double>(std::string_view, double&);
template std::string FormatFloat<float>(float);
template std::string FormatFloat<double>(double);

std::string MessageHead(std::string_view text, std::size_t limit) {
  const std::string_view head = text.substr(0, limit);
  std::string out;
  out.reserve(head.size() + 16);
  for (const char c : head) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      fmt::format_to(std::back_inserter(out), "\\x{:02X}", byte);
    } else {
      out += c;
    }
  }
  if (head.size() < text.size())
    fmt::format_to(std::back_inserter(out), "... ({} bytes in all)", text.size());
  return out;
}

}  // namespace zorrel::data::cell
