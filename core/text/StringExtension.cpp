/*
 * Turns names into snake case one UTF-8 character at a time. ToSnakeCase decodes a character, asks
 * the case tables whether it is upper case and encodes its lower-case form; bytes that fail to
 * decode are copied through. The lookups in the text namespace share one search over both tables.
 */
#include "core/text/StringExtension.h"

#include <algorithm>
#include <cstdint>

#include "core/text/CaseTables.h"

namespace zorrel::core {

namespace text {
namespace {

// Binary search for the last run that starts at or before the code point, so the runs must be
// sorted by first and must not overlap. In a run from 0x100 with stride 2, 0x102 matches while
// 0x101 gives nullptr.
const CodeRun* FindRun(const CodeRun* runs, std::size_t count, char32_t codePoint) {
  const CodeRun* end = runs + count;
  const CodeRun* after = std::upper_bound(
      runs, end, codePoint, [](char32_t cp, const CodeRun& run) { return cp < run.first; });
  if (after == runs)
    return nullptr;
  const CodeRun* run = after - 1;
  if (codePoint > run->last || (codePoint - run->first) % run->stride != 0)
    return nullptr;
  return run;
}

}  // namespace

bool IsUpperCaseLetter(char32_t codePoint) {
  return FindRun(kUpperCaseLetters, kUpperCaseLetterRuns, codePoint) != nullptr;
}

char32_t ToLowerCase(char32_t codePoint) {
  if (codePoint < 0x80) {
    return codePoint >= 'A' && codePoint <= 'Z' ? codePoint + ('a' - 'A') : codePoint;
  }
  const CodeRun* run = FindRun(kLowerCaseMappings, kLowerCaseMappingRuns, codePoint);
  return run == nullptr ? codePoint
                        : static_cast<char32_t>(static_cast<std::int64_t>(codePoint) + run->delta);
}

}  // namespace text

namespace {

// Decodes one UTF-8 character at `at`; returns its length, or 0 for a byte that does not start
// a well-formed character.
std::size_t Decode(std::string_view str, std::size_t at, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(str[at]);
  std::size_t length;
  char32_t min;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (at + length > str.size())
    return 0;
  // Each continuation byte adds six bits: for 0xC3 0x89 the code point starts as 3 and becomes (3
  // << 6) | 9 = 0xC9.
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(str[at + i]);
    if ((next & 0xC0) != 0x80)
      return 0;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // Rejects overlong forms, surrogates and values above the Unicode range; 0xC0 0x80 decodes to 0,
  // below its minimum of 0x80.
  if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return 0;
  }
  return length;
}

void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string StringExtension::ToSnakeCase(std::string_view str) {
  std::string snake;
  snake.reserve(str.size() + str.size() / 4);
  for (std::size_t at = 0; at < str.size();) {
    char32_t codePoint;
    const std::size_t length = Decode(str, at, codePoint);
    // Moves on by a single byte, so a valid character right after a stray byte is still found.
    if (length == 0) {
      snake += str[at++];
      continue;
    }
    // Tested on the original character, since lowering it would lose the case.
    if (at > 0 && text::IsUpperCaseLetter(codePoint))
      snake += '_';
    Encode(text::ToLowerCase(codePoint), snake);
    at += length;
  }
  return snake;
}

}  // namespace zorrel::core
