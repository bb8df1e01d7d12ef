// Prepares right-to-left text (Arabic, Hebrew, ...) for a text renderer that lays every line out
// left to right: each line is put in visual order, right-to-left letters reversed, runs of
// left-to-right words and numbers kept in their reading order, brackets mirrored. A line without
// any right-to-left letter is returned as it is, so font keys and Latin terms pass untouched.
#pragma once

#include <string>
#include <string_view>

namespace zorrel::sdk {

// With `keepNumbers`, digits keep their order ("2024" stays "2024"); without, they are reversed
// with the letters around them.
std::string PrepareRightToLeft(std::string_view text, bool keepNumbers = true);

// Whether a language (by name, "Arabic", or code, "ar") is written right to left.
bool IsRightToLeftLanguage(std::string_view language);

}  // namespace zorrel::sdk
