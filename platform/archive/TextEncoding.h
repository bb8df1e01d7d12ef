// Text of downloaded and packaged files: the bytes become UTF-8 whatever byte-order mark they
// start with, so tables written by any editor read the same.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zorrel::archive {

// A UTF-8 byte-order mark is dropped; a UTF-16 one (either byte order) selects UTF-16, converted
// to UTF-8 (a lone surrogate becomes U+FFFD); without a mark the bytes are taken as UTF-8.
std::string DecodeText(std::span<const std::uint8_t> bytes);
std::string DecodeText(std::string_view bytes);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace zorrel::archive
