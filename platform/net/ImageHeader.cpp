/*
 * Finds a picture's width and height in its leading bytes without decoding any pixels.
 * ReadImageHeader tries the PNG layout first and falls back to JPEG, and each reader returns
 * nothing as soon as the bytes stop matching. The big-endian helpers index without a bounds check,
 * so a reader proves that the bytes exist before it calls them.
 */
#include "platform/net/ImageHeader.h"

#include <array>

namespace zorrel::net {
namespace {

std::uint32_t BigEndian32(std::span<const std::uint8_t> b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}
std::uint32_t BigEndian16(std::span<const std::uint8_t> b, std::size_t at) {
  return (std::uint32_t{b[at]} << 8) | std::uint32_t{b[at + 1]};
}

std::optional<ImageHeader> ReadPng(std::span<const std::uint8_t> b) {
  static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                             '\r', '\n', 0x1A, '\n'};
  // 24 bytes cover all that is read below: signature 8, chunk length 4, chunk type 4, width 4,
  // height 4.
  if (b.size() < 24)
    return std::nullopt;
  for (std::size_t i = 0; i < kSignature.size(); ++i) {
    if (b[i] != kSignature[i])
      return std::nullopt;
  }
  if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
    return std::nullopt;
  const std::uint32_t width = BigEndian32(b, 16);
  const std::uint32_t height = BigEndian32(b, 20);
  // Above 0x7FFFFFFF the cast to int would turn negative.
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
    return std::nullopt;
  return ImageHeader{static_cast<int>(width), static_cast<int>(height), "png"};
}

bool IsStartOfFrame(std::uint8_t marker) {
  // SOF0..SOF15, leaving out DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageHeader> ReadJpeg(std::span<const std::uint8_t> b) {
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
    return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF)
      return std::nullopt;
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA)
      return std::nullopt;  // image ends or data starts first
    // The length counts its own two bytes but not the marker's: a segment at 2 with length 16 is
    // followed by a marker at 2 + 2 + 16 = 20.
    const std::uint32_t length = BigEndian16(b, at + 2);
    if (length < 2)
      return std::nullopt;
    if (IsStartOfFrame(marker)) {
      // Marker 2, length 2, precision 1, height 2 and width 2 make the 9 bytes needed; height
      // comes first.
      if (length < 7 || at + 9 > b.size())
        return std::nullopt;
      const std::uint32_t height = BigEndian16(b, at + 5);
      const std::uint32_t width = BigEndian16(b, at + 7);
      if (width == 0 || height == 0)
        return std::nullopt;
      return ImageHeader{static_cast<int>(width), static_cast<int>(height), "jpeg"};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes) {
  if (auto png = ReadPng(bytes))
    return png;
  return ReadJpeg(bytes);
}

}  // namespace zorrel::net
