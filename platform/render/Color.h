// Colours as the renderer and the UI use them: RGBA floats in 0..1, and the HTML forms that
// tables and remote settings write them in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace zorrel::render {

using Color = glm::vec4;

namespace colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color blue{0, 0, 1, 1};
}  // namespace colors

// "#RGB", "#RRGGBB", "#RRGGBBAA" (the "#" may be left out) or a colour name (red, cyan, blue,
// darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey, black, orange,
// brown, maroon, green, olive, navy, teal, aqua, magenta). Nothing for anything else.
std::optional<Color> ParseHtmlColor(std::string_view text);
// "RRGGBB" and "RRGGBBAA", upper case, no "#".
std::string ToHtmlStringRGB(const Color& color);
std::string ToHtmlStringRGBA(const Color& color);

}  // namespace zorrel::render
