// A rectangle in some space: its lower-left corner and its size.
#pragma once

#include <glm/vec2.hpp>

namespace zorrel::ui {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace zorrel::ui
