/*
 * Converts between HTML colour text and RGBA floats. Parsing tries the name table first unless the
 * text starts with "#", then falls through to hex digits, so "FF0000" works without the sign.
 * Formatting goes the other way through Byte, which clamps and rounds each channel.
 */
#include "platform/render/Color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

namespace zorrel::render {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  unsigned rgb;
};
constexpr std::array<NamedColor, 22> kNames{{
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},    {"blue", 0x0000FF},   {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080},  {"yellow", 0xFFFF00}, {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},   {"silver", 0xC0C0C0}, {"grey", 0x808080},
    {"black", 0x000000},     {"orange", 0xFFA500},  {"brown", 0xA52A2A},  {"maroon", 0x800000},
    {"green", 0x008000},     {"olive", 0x808000},   {"navy", 0x000080},   {"teal", 0x008080},
    {"aqua", 0x00FFFF},      {"magenta", 0xFF00FF},
}};

// Clamping keeps each channel to two hex digits; 0.5 becomes 127.5 and rounds to 128, written
// "80".
int Byte(float channel) {
  return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
  if (!text.empty() && text.front() == '#') {
    text.remove_prefix(1);
  } else {
    std::string lower(text);
    // tolower needs a value in unsigned char range, hence the lambda's parameter type.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& named : kNames) {
      if (named.name == lower) {
        // Orange, 0xFFA500, splits into 255, 165 and 0 before scaling to 0..1.
        return Color((named.rgb >> 16 & 0xFF) / 255.0f, (named.rgb >> 8 & 0xFF) / 255.0f,
                     (named.rgb & 0xFF) / 255.0f, 1.0f);
      }
    }
  }
  std::array<int, 8> digits{};
  // Must come before the loop below, which writes one entry per character into an array of eight.
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    digits[i] = HexDigit(text[i]);
    if (digits[i] < 0)
      return std::nullopt;
  }
  // Alpha stays 1 unless the text supplies a fourth channel.
  Color color{0, 0, 0, 1};
  if (text.size() <= 4) {
    // Multiplying by 17 doubles the digit: A is 10, and 170 is 0xAA.
    for (std::size_t i = 0; i < text.size(); ++i)
      color[static_cast<int>(i)] = digits[i] * 17 / 255.0f;
  } else {
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
      // Each pair is one byte, so "80" gives 8 * 16 + 0 = 128, about 0.502.
      color[static_cast<int>(i)] = (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
    }
  }
  return color;
}

std::string ToHtmlStringRGB(const Color& c) {
  return fmt::format("{:02X}{:02X}{:02X}", Byte(c.r), Byte(c.g), Byte(c.b));
}

std::string ToHtmlStringRGBA(const Color& c) {
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
}

}  // namespace zorrel::render
