// Reads the size of an encoded picture from its header (PNG or baseline/progressive JPEG), so a
// downloaded texture is known to be a picture before the game holds on to it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zorrel::net {

struct ImageHeader {
  int width = 0;
  int height = 0;
  std::string format;  // "png" or "jpeg"
};

// None when the bytes are not a PNG or JPEG with a readable size.
std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes);

}  // namespace zorrel::net
