/*
 * Converts cell text to numbers and dates and back, using std::from_chars and std::to_chars for
 * the digits because they ignore the locale. The number readers trim blanks and take the sign off
 * by hand, then require the library call to use up the whole rest, so trailing text fails the cell
 * instead of being dropped. Dates are checked for their exact layout before DateTime parses them.
 * Malformed text is reported as false or an empty optional, and the caller decides whether that is
 * an error.
 */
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

// A partial match such as "1.5x" has already stored 1.5 in value when this returns false, so
// callers may use value only after true. Overflow and underflow arrive as an error code and fail
// as well.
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
      // Groups are not counted: "1,234.5" and "12,34.5" both become "1234.5".
      continue;
    } else {
      break;
    }
  }
  // After the integer part no separator may appear: the rest goes to from_chars as it is.
  std::string_view rest = digits.substr(i);
  // "1.5,0" ends here, since its comma stands after the point.
  if (rest.find(',') != std::string_view::npos)
    return false;
  if (!rest.empty() && rest[0] != '.' && rest[0] != 'e' && rest[0] != 'E')
    return false;
  if (!sawDigit && (rest.empty() || rest[0] != '.'))
    return false;
  clean.append(rest);
  return FromCharsWhole(clean.data(), clean.data() + clean.size(), value);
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

// Reads the magnitude as 64 unsigned bits for every Int and checks the range afterwards, so one
// path serves all widths. On false, value is left untouched.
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
    // The negative side reaches one further: for int8 the limit is 127, or 128 after a minus, so
    // "-128" passes and "128" fails. In 64 bits the sum still fits the unsigned type.
    if (magnitude > max + (negative ? 1 : 0))
      return false;
    // Negating in the unsigned domain keeps the most negative value exact.
    value = negative ? Int(std::int64_t(~magnitude + 1)) : Int(magnitude);
  } else {
    if (magnitude > std::uint64_t(std::numeric_limits<Int>::max()))
      return false;
    // "-0" is a valid unsigned zero, "-1" is not.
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
  // Words are settled here because std::from_chars would also take spellings such as "inf". Past
  // this block the body starts with a digit or a point.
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
  // Stepping back one byte is valid because body is a view into text, directly behind the sign
  // just removed.
  return FromCharsWhole(first, body.data() + body.size(), value);
}

// Takes the shortest scientific form from std::to_chars, splits it into digits and exponent, and
// lays them out again. For example 1234.5 gives "1.2345e+03", so digits "12345" and exponent 3.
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
  // The sign is read from the text, not by comparing with zero, so negative zero keeps it and is
  // written "-0".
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
  // std::from_chars takes no plus, so "e+03" is read from the 0, while "e-05" is read from its
  // minus.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  constexpr int precision = std::is_same_v<Float, float> ? 7 : 15;
  std::string out = negative ? "-" : "";
  // A value with more digits than the precision stays fixed as long as its digits reach the units:
  // the double 1234567890123456 has 16 digits and exponent 15, so it is written in full, but 1e15
  // becomes "1E+15".
  if (exponent > -5 && exponent < std::max(precision, int(digits.size()))) {
    if (exponent < 0) {
      // 0.00125 has digits "125" and exponent -3: "0.", two zeros, then the digits.
      out += "0.";
      out.append(std::size_t(-exponent - 1), '0');
      out += digits;
    } else if (std::size_t(exponent) + 1 >= digits.size()) {
      // 1500 has digits "15" and exponent 3, so two zeros fill it up to four places.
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
  // The exponent has at least two digits, as in "1E-05".
  fmt::format_to(std::back_inserter(out), "E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out;
}

std::optional<DateTime> ParseRoundTripDate(std::string_view text) {
  // yyyy-MM-ddTHH:mm:ss.fffffff, then nothing, "Z" or "+hh:mm".
  constexpr std::size_t kLocalLength = 27;
  // The length test comes first, so the fixed positions read below exist.
  if (text.size() < kLocalLength || text[19] != '.')
    return std::nullopt;
  for (std::size_t at = 20; at < kLocalLength; ++at) {
    if (!IsDigit(text[at]))
      return std::nullopt;
  }
  const std::string_view zone = text.substr(kLocalLength);
  if (!zone.empty() && zone != "Z" && !(zone.size() == 6 && zone[3] == ':'))
    return std::nullopt;
  auto date = DateTime::Parse(text);
  if (!date || (!zone.empty() && zone != "Z" && std::abs(date->Offset().count()) > 14 * 3600))
    return std::nullopt;
  // The range is tested on the universal time, not on the written one:
  // "1753-01-01T00:30:00.0000000+01:00" is still in 1752 there and is refused.
  const DateTime utc = date->ToUtc();
  static const DateTime kEarliest(1753, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  static const DateTime kLatest =
      DateTime(9999, 12, 31, 23, 59, 59, DateTimeKind::Utc) + DateTime::Duration(9'970'000);
  if (utc < kEarliest || utc > kLatest)
    return std::nullopt;
  return utc;
}

std::string FormatRoundTripDate(const DateTime& value) {
  return value.ToRoundTripString();
}

// The template bodies live in this file, so other files can link only the types listed here. A new
// type needs a line here and its extern line in the header.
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

// The limit counts bytes of the source, so escapes can make the result longer than the limit.
std::string MessageHead(std::string_view text, std::size_t limit) {
  const std::string_view head = text.substr(0, limit);
  std::string out;
  out.reserve(head.size() + 16);
  for (const char c : head) {
    // Where char is signed, bytes from 0x80 up would compare as negative and be escaped as control
    // bytes. The cast lets UTF-8 text through unchanged.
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
  // The number given is the size of the whole text, not of the part cut off.
  if (head.size() < text.size())
    fmt::format_to(std::back_inserter(out), "... ({} bytes in all)", text.size());
  return out;
}

}  // namespace zorrel::data::cell
