// Fixed Unicode case tables, so that names built from type and property names (the analytics
// event and property names) come out the same on every device, whatever its language.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorrel::core::text {

// Code points first, first + stride, ... up to last; `delta` is the lower-case offset.
struct CodeRun {
  std::uint32_t first;
  std::uint32_t last;
  std::int32_t delta;
  std::uint32_t stride;
};

extern const CodeRun kUpperCaseLetters[];
extern const std::size_t kUpperCaseLetterRuns;
extern const CodeRun kLowerCaseMappings[];
extern const std::size_t kLowerCaseMappingRuns;

// Whether the code point is an upper-case letter (general category Lu).
bool IsUpperCaseLetter(char32_t codePoint);
// The simple lower-case mapping of the code point (itself when it has none).
char32_t ToLowerCase(char32_t codePoint);

}  // namespace zorrel::core::text
