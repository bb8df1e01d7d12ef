// The arithmetic of layout groups, one axis at a time: how a row or column of children shares
// the space of its parent (minimum, preferred and flexible sizes, spacing, padding, alignment),
// and how a grid places its cells. The components feed it their children's sizes.
#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace zorrel::ui {

struct LayoutSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};

struct AxisPlacement {
  float position = 0;  // of the child's start edge, from the parent's start edge (inner)
  float size = 0;
};

struct AxisLayout {
  float paddingStart = 0;
  float paddingEnd = 0;
  float spacing = 0;
  float alignment = 0;  // 0 start, 0.5 middle, 1 end: where leftover space goes
  bool controlSize = true;
  bool forceExpand = false;
};

// Children one after another along the axis (a horizontal group's x, a vertical group's y).
void LayoutAlong(const AxisLayout& layout, float parentSize, std::span<const LayoutSizes> children,
                 std::span<AxisPlacement> out);
// Children side by side across the axis (a horizontal group's y): each fills what it may.
void LayoutAcross(const AxisLayout& layout, float parentSize, std::span<const LayoutSizes> children,
                  std::span<AxisPlacement> out);
// What the group itself needs along the axis: the sums with spacing and padding.
LayoutSizes TotalAlong(const AxisLayout& layout, std::span<const LayoutSizes> children);
LayoutSizes TotalAcross(const AxisLayout& layout, std::span<const LayoutSizes> children);

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridLayout {
  glm::vec2 cellSize{100, 100};
  glm::vec2 spacing{0, 0};
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  bool fillColumnsFirst = false;  // start axis vertical
  glm::vec2 alignment{0, 0};      // (0,0) upper left .. (1,1) lower right
};

struct GridShape {
  int columns = 1;
  int rows = 1;
};

GridShape ShapeOf(const GridLayout& grid, glm::vec2 parentSize, int cellCount);
// Cell positions from the parent's top-left corner, x right and y down.
glm::vec2 CellPosition(const GridLayout& grid, glm::vec2 parentSize, int cellCount, int index);
glm::vec2 GridPreferredSize(const GridLayout& grid, glm::vec2 parentSize, int cellCount);

}  // namespace zorrel::ui
