/*
 * Converts file bytes to UTF-8 by their byte-order mark. DecodeText picks the encoding; UTF-16
 * goes through Utf16ToUtf8, which joins surrogate pairs and writes each code point with
 * AppendUtf8. Other input is copied without checking that it is valid UTF-8.
 */
#include "platform/archive/TextEncoding.h"

namespace zorrel::archive {

// The lead byte gives the length and each later byte carries six bits: U+20AC becomes E2 82 AC.
// The value is not checked, so callers replace surrogates first, as Utf16ToUtf8 does.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

namespace {

std::string Utf16ToUtf8(std::span<const std::uint8_t> bytes, std::size_t start, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](std::size_t i) -> char32_t {
    return bigEndian ? (char32_t{bytes[i]} << 8) | bytes[i + 1]
                     : (char32_t{bytes[i + 1]} << 8) | bytes[i];
  };
  // A trailing odd byte has no partner and is left out.
  for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    // Needs both bytes of the next unit; a high surrogate at the very end falls to the lone case
    // below.
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra step skips the low half.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      } else {
        // Does not advance i, so the next unit is still decoded by itself: D83D 0041 gives U+FFFD
        // and then "A".
        c = 0xFFFD;
      }
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;  // a lone surrogate
    }
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace

std::string DecodeText(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    return std::string(bytes.begin() + 3, bytes.end());
  }
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
    return Utf16ToUtf8(bytes, 2, false);
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
    return Utf16ToUtf8(bytes, 2, true);
  return std::string(bytes.begin(), bytes.end());
}

std::string DecodeText(std::string_view bytes) {
  return DecodeText(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace zorrel::archive
