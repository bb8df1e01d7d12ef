// The one check of whether bytes are well-formed UTF-8, for everything that takes text from
// outside (tables, saved records) and must not pass on text that a later write cannot hold.
#pragma once

#include <cstddef>
#include <string_view>

namespace zorrel::serial {

// The length of the well-formed UTF-8 character that starts at text[at] (1 for ASCII), or 0
// when none does: a stray continuation byte, a truncated sequence, an overlong form, a
// surrogate, or a code point past U+10FFFF. `at` must be inside `text`.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// The offset of the first byte of `text` that is not part of a well-formed UTF-8 character, or
// std::string_view::npos when all of it is UTF-8.
std::size_t FindInvalidUtf8(std::string_view text);

}  // namespace zorrel::serial
