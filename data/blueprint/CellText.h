// The invariant text forms of numbers and dates in blueprint cells: "." as decimal separator,
// "," as thousands separator, whatever the process locale. Every table of the game is written
// this way on every machine, so nothing here reads the locale.
#pragma once

#include <cstdint>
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
