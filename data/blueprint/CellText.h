// The invariant text forms of numbers and dates in blueprint cells: "." as decimal separator,
// "," as thousands separator, whatever the process locale. Every table of the game is written
// this way on every machine, so nothing here reads the locale.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/reflect/DateTime.h"

namespace zorrel::data::cell {

// The blanks that number parsing skips around a cell: tab, line feed, vertical tab, form feed,
// carriage return and space.
constexpr bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
std::string_view TrimBlanks(std::string_view text);
bool IsBlankOnly(std::string_view text);

// Decimal digits with an optional leading sign and blanks around. False when the text has any
// other form or the number does not fit in Int.
template <class Int>
bool ParseInteger(std::string_view text, Int& value);

// The forms nearly every number cell has, read without the general rules above: an optional
// minus and at most 18 digits ("-12"), or for floats at most 19 digits with an optional decimal
// point between them ("0.25") whose value the type holds exactly before one rounding. Each reads
// the value its general parse reads; false (and `value` untouched) for any other text, which the
// general parse then decides.
template <class Int>
bool ParsePlainInteger(std::string_view text, Int& value);
template <class Float>
bool ParsePlainFloat(std::string_view text, Float& value);

// A floating-point number: blanks around, a leading sign, thousands separators in the integer
// part, a decimal point, an exponent; also "Infinity" and "NaN" in any letter case. False for
// any other text, and for numbers too large or too small for Float.
template <class Float>
bool ParseFloat(std::string_view text, Float& value);

// The shortest text that reads back to the same value, in fixed notation for exponents from -4
// up to the type's precision (15 digits for double, 7 for float) and "1.5E+20" form beyond.
template <class Float>
std::string FormatFloat(Float value);

// A cell's text as a message quotes it: at most its first `limit` bytes, control bytes written
// as escapes (\n, \r, \t, \xNN) so that none cuts or breaks the message, and the size of what
// was left out.
std::string MessageHead(std::string_view text, std::size_t limit = 64);

using reflect::DateTime;
using reflect::DateTimeKind;

// Exactly "yyyy-MM-ddTHH:mm:ss.fffffff" followed by nothing, "Z" or an offset "+hh:mm", read
// as universal time. Empty when the text has another form, or the date lies before 1753-01-01
// or after 9999-12-31 23:59:59.997.
std::optional<DateTime> ParseRoundTripDate(std::string_view text);
// "yyyy-MM-ddTHH:mm:ss.fffffff" and the zone of the value's kind ("Z" for the UTC readings that
// the reader gives).
std::string FormatRoundTripDate(const DateTime& value);

template <class Int>
inline bool ParsePlainInteger(std::string_view text, Int& value) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at != end && *at == '-';
  at += negative ? 1 : 0;
  // 18 digits always fit in 64 bits.
  if (at == end || end - at > 18)
    return false;
  std::uint64_t magnitude = 0;
  for (; at != end; ++at) {
    const unsigned digit = unsigned(*at) - unsigned('0');
    if (digit > 9)
      return false;
    magnitude = magnitude * 10 + digit;
  }
  constexpr auto max = std::uint64_t(std::numeric_limits<Int>::max());
  if constexpr (std::is_signed_v<Int>) {
    if (magnitude > max + (negative ? 1 : 0))
      return false;
    value = negative ? Int(std::int64_t(~magnitude + 1)) : Int(magnitude);
  } else {
    if (magnitude > max || (negative && magnitude != 0))
      return false;
    value = Int(magnitude);
  }
  return true;
}

template <class Float>
inline bool ParsePlainFloat(std::string_view text, Float& value) {
  // A mantissa and a power of ten that the type holds exactly give the correctly rounded value
  // in one division, as the general parse gives it.
  constexpr std::uint64_t kExactMantissa = std::uint64_t(1) << std::numeric_limits<Float>::digits;
  constexpr int kExactPowers = std::is_same_v<Float, float> ? 10 : 22;
  static constexpr Float kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at != end && *at == '-';
  at += negative ? 1 : 0;
  std::uint64_t mantissa = 0;
  int digits = 0;
  int decimals = 0;
  bool point = false;
  for (; at != end; ++at) {
    const unsigned digit = unsigned(*at) - unsigned('0');
    if (digit <= 9) {
      if (++digits > 19)
        return false;
      mantissa = mantissa * 10 + digit;
      decimals += point ? 1 : 0;
    } else if (*at == '.' && !point && digits > 0) {
      point = true;
    } else {
      return false;
    }
  }
  if (digits == 0 || (point && decimals == 0) || mantissa > kExactMantissa ||
      decimals > kExactPowers)
    return false;
  Float number = Float(mantissa);
  if (decimals > 0)
    number /= kPowers[decimals];
  value = negative ? -number : number;
  return true;
}

extern template bool ParseInteger<std::int8_t>(std::string_view, std::int8_t&);
extern template bool ParseInteger<std::uint8_t>(std::string_view, std::uint8_t&);
extern template bool ParseInteger<std::int16_t>(std::string_view, std::int16_t&);
extern template bool ParseInteger<std::uint16_t>(std::string_view, std::uint16_t&);
extern template bool ParseInteger<std::int32_t>(std::string_view, std::int32_t&);
extern template bool ParseInteger<std::uint32_t>(std::string_view, std::uint32_t&);
extern template bool ParseInteger<std::int64_t>(std::string_view, std::int64_t&);
extern template bool ParseInteger<std::uint64_t>(std::string_view, std::uint64_t&);
extern template bool ParseFloat<float>(std::string_view, float&);
extern template bool ParseFloat<double>(std::string_view, double&);
extern template std::string FormatFloat<float>(float);
extern template std::string FormatFloat<double>(double);

}  // namespace zorrel::data::cell
