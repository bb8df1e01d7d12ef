/*
 * Puts text into visual order one line at a time, working on code points. PrepareRightToLeft cuts
 * the text at line feeds; PrepareLine decodes each piece, gives every code point a direction,
 * settles the neutral ones by their neighbours, then writes the line from its end to its start.
 * Runs marked Left are written forwards within that backward walk. No state is kept between lines
 * or calls.
 */
#include "platform/sdk/RightToLeft.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/archive/TextEncoding.h"

namespace zorrel::sdk {
namespace {

enum class Direction { Left, Right, Neutral };

std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start a
    // character, such as a stray continuation byte.
    int length = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xE  ? 3
                 : (c >> 3) == 0x1E ? 4
                                    : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(0xFFFD);  // a broken byte shows as a replacement character
      ++i;
      continue;
    }
    // The mask strips the length bits. For the bytes D7 90 it is 0x1F, leaving 0x17; the loop then
    // gives (0x17 << 6) | 0x10 = 0x5D0, a Hebrew letter.
    char32_t value = length == 1 ? c : c & (0xFF >> (length + 1));
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80)
        valid = false;
      value = (value << 6) | (next & 0x3F);
    }
    if (!valid) {
      // Just the lead byte is given up, so decoding resumes at the next byte and a valid character
      // after a broken sequence is not swallowed.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(value);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

bool IsRightToLeftLetter(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF);
}
bool IsDigit(char32_t c) {
  return (c >= '0' && c <= '9');
}
bool IsLeftToRightLetter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x00C0 && c <= 0x024F) ||
         (c >= 0x0370 && c <= 0x058F) || (c >= 0x0900 && c <= 0x1FFF) ||
         (c >= 0x3040 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF);
}

// Reversal swaps the places of a bracket pair. With a and b standing for right-to-left letters,
// "(ab)" reversed is ")ba("; mirroring makes it "(ba)", which encloses the letters again.
char32_t Mirror(char32_t c) {
  switch (c) {
    case '(':
      return ')';
    case ')':
      return '(';
    case '[':
      return ']';
    case ']':
      return '[';
    case '{':
      return '}';
    case '}':
      return '{';
    case '<':
      return '>';
    case '>':
      return '<';
    default:
      return c;
  }
}

std::string PrepareLine(std::string_view line, bool keepNumbers) {
  const std::vector<char32_t> text = Decode(line);
  // The original bytes are returned here, so broken ones survive; in a reordered line they come
  // out as replacement characters.
  if (std::none_of(text.begin(), text.end(), IsRightToLeftLetter))
    return std::string(line);

  std::vector<Direction> direction(text.size(), Direction::Neutral);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (IsRightToLeftLetter(c)) {
      direction[i] = Direction::Right;
    } else if (IsLeftToRightLetter(c) || (keepNumbers && IsDigit(c))) {
      direction[i] = Direction::Left;
    } else if (IsDigit(c)) {
      // Reached when keepNumbers is false: the digits then join the reversed text, and "12" comes
      // out as "21".
      direction[i] = Direction::Right;
    }
  }
  // A neutral run between two left-to-right runs reads with them ("Hello World", "3.14");
  // every other neutral follows the line's right-to-left direction.
  for (std::size_t i = 0; i < text.size();) {
    if (direction[i] != Direction::Neutral) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && direction[end] == Direction::Neutral)
      ++end;
    // The code point before the run is already settled, as the run was taken whole. A run touching
    // either end of the line has no neighbour there and goes Right.
    const bool between = i > 0 && end < text.size() && direction[i - 1] == Direction::Left &&
                         direction[end] == Direction::Left;
    for (std::size_t k = i; k < end; ++k)
      direction[k] = between ? Direction::Left : Direction::Right;
    i = end;
  }

  std::string out;
  out.reserve(line.size());
  // With A and B standing for right-to-left letters, "AB 3.14" has its point marked Left and its
  // space Right. The walk from the end writes "3.14" forwards, then the space, B and A, giving
  // "3.14 BA".
  for (std::size_t i = text.size(); i > 0;) {
    if (direction[i - 1] == Direction::Left) {
      std::size_t start = i - 1;
      while (start > 0 && direction[start - 1] == Direction::Left)
        --start;
      for (std::size_t k = start; k < i; ++k)
        archive::AppendUtf8(out, text[k]);
      i = start;
    } else {
      --i;
      archive::AppendUtf8(out, Mirror(text[i]));
    }
  }
  return out;
}

}  // namespace

// Lines are reordered separately because reversing the text as a whole would also reverse the
// order of its lines. Text ending in a line feed keeps it, with an empty last piece.
std::string PrepareRightToLeft(std::string_view text, bool keepNumbers) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    out += PrepareLine(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
        keepNumbers);
    if (end == std::string_view::npos)
      break;
    out.push_back('\n');
    start = end + 1;
  }
  return out;
}

// The match is exact and case-sensitive: "ar" is found, "AR" and "ar-EG" are not.
bool IsRightToLeftLanguage(std::string_view language) {
  static constexpr std::array<std::string_view, 14> kRightToLeft = {
      "Arabic", "Hebrew", "Persian", "Farsi", "Urdu", "Pashto", "Yiddish",
      "ar",     "he",     "iw",      "fa",    "ur",   "ps",     "yi"};
  return std::find(kRightToLeft.begin(), kRightToLeft.end(), language) != kRightToLeft.end();
}

}  // namespace zorrel::sdk
