/*
 * Turns children's minimum, preferred and flexible sizes into positions and sizes, and does the
 * same for uniform grid cells. The functions are pure: they read their arguments and write nothing
 * but the result or the caller's `out` span. LayoutAlong starts from the sums of TotalAlong, so
 * both must count spacing, padding and forced expansion alike. On the grid side, CellPosition and
 * GridPreferredSize both build on ShapeOf and agree on rows and columns when given the same parent
 * size and cell count.
 */
#include "platform/ui/LayoutMath.h"

#include <algorithm>
#include <cmath>

namespace zorrel::ui {

// A preferred size below the minimum counts as the minimum, here and in the layout functions, so
// total.preferred does not fall below total.min. With forceExpand a child weighs at least 1 in the
// sharing of extra space, even if it asked for none.
LayoutSizes TotalAlong(const AxisLayout& layout, std::span<const LayoutSizes> children) {
  LayoutSizes total;
  for (const auto& child : children) {
    total.min += child.min;
    total.preferred += std::max(child.preferred, child.min);
    total.flexible += layout.forceExpand ? std::max(child.flexible, 1.0f) : child.flexible;
  }
  // There is one gap fewer than there are children. The empty case needs its own branch because
  // size() is unsigned and 0 - 1 would wrap to a huge number.
  const float gaps =
      children.empty() ? 0 : layout.spacing * static_cast<float>(children.size() - 1);
  const float padding = layout.paddingStart + layout.paddingEnd;
  total.min += gaps + padding;
  total.preferred += gaps + padding;
  return total;
}

// Across the axis the children overlap in extent, so the group needs the largest of them rather
// than the sum, and spacing plays no part.
LayoutSizes TotalAcross(const AxisLayout& layout, std::span<const LayoutSizes> children) {
  LayoutSizes total;
  for (const auto& child : children) {
    total.min = std::max(total.min, child.min);
    total.preferred = std::max(total.preferred, std::max(child.preferred, child.min));
    total.flexible = std::max(total.flexible,
                              layout.forceExpand ? std::max(child.flexible, 1.0f) : child.flexible);
  }
  const float padding = layout.paddingStart + layout.paddingEnd;
  total.min += padding;
  total.preferred += padding;
  return total;
}

// `out` must hold at least as many entries as `children`; entries are written by index without a
// check. The first loop settles sizes and the space used, the second needs both to place the run.
void LayoutAlong(const AxisLayout& layout, float parentSize, std::span<const LayoutSizes> children,
                 std::span<AxisPlacement> out) {
  const LayoutSizes total = TotalAlong(layout, children);
  // Between minimum and preferred the children shrink together; past preferred the extra goes
  // to the flexible ones.
  float minToPreferred = 0;
  float extraPerFlexible = 0;
  if (layout.controlSize) {
    // Two children of min 50 and preferred 100 with spacing 10 total 110 and 210. A parent of 160
    // gives (160 - 110) / (210 - 110) = 0.5, so each gets 75 and 75 + 10 + 75 fills it. The second
    // condition keeps the division away from zero; then the factor stays 0 and children take their
    // minimum.
    if (parentSize < total.preferred && total.preferred > total.min) {
      minToPreferred =
          std::clamp((parentSize - total.min) / (total.preferred - total.min), 0.f, 1.f);
    } else if (parentSize >= total.preferred) {
      minToPreferred = 1;
      // With the same two children, a parent of 310 and flexible weights 1 and 3, the extra 100 is
      // worth 25 per unit, giving sizes 125 and 175.
      if (total.flexible > 0)
        extraPerFlexible = (parentSize - total.preferred) / total.flexible;
    }
  }
  float used = layout.paddingStart + layout.paddingEnd;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const auto& child = children[i];
    const float preferred = std::max(child.preferred, child.min);
    float size = preferred;
    if (layout.controlSize) {
      const float flexible = layout.forceExpand ? std::max(child.flexible, 1.0f) : child.flexible;
      size = child.min + (preferred - child.min) * minToPreferred + flexible * extraPerFlexible;
    }
    out[i].size = size;
    // The last child adds no spacing, matching the gaps counted in TotalAlong. If `used` exceeds
    // the parent, the leftover is clamped to 0 and the run starts at paddingStart and overflows at
    // the end.
    used += size + (i + 1 < children.size() ? layout.spacing : 0);
  }
  // Leftover space (nothing flexible took it) moves the run by the alignment.
  float at = layout.paddingStart + std::max(parentSize - used, 0.0f) * layout.alignment;
  for (std::size_t i = 0; i < children.size(); ++i) {
    out[i].position = at;
    at += out[i].size + layout.spacing;
  }
}

void LayoutAcross(const AxisLayout& layout, float parentSize, std::span<const LayoutSizes> children,
                  std::span<AxisPlacement> out) {
  const float inner = parentSize - layout.paddingStart - layout.paddingEnd;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const auto& child = children[i];
    const float preferred = std::max(child.preferred, child.min);
    float size = preferred;
    if (layout.controlSize) {
      // A flexible child fills the group across; the others take their preferred size, shrunk
      // to fit down to their minimum.
      const bool flexible = layout.forceExpand || child.flexible > 0;
      // The minimum wins over the space available, so a child can come out larger than `inner`.
      size = std::max(child.min, flexible ? inner : std::min(inner, preferred));
    }
    out[i].size = size;
    // The difference is not clamped here, unlike in LayoutAlong: a child of 120 in an inner 100
    // with alignment 0.5 starts 10 before the padding edge and overflows evenly on both sides.
    out[i].position = layout.paddingStart + (inner - size) * layout.alignment;
  }
}

// Both counts come out at least 1, even for zero or negative cellCount, which lets callers divide
// by them.
GridShape ShapeOf(const GridLayout& grid, glm::vec2 parentSize, int cellCount) {
  GridShape shape;
  const int count = std::max(cellCount, 0);
  if (grid.constraint == GridConstraint::FixedColumnCount) {
    shape.columns = std::max(grid.constraintCount, 1);
    // Integer division rounded up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    shape.rows = std::max((count + shape.columns - 1) / shape.columns, 1);
  } else if (grid.constraint == GridConstraint::FixedRowCount) {
    shape.rows = std::max(grid.constraintCount, 1);
    shape.columns = std::max((count + shape.rows - 1) / shape.rows, 1);
  } else {
    // One spacing is added because n cells have n - 1 gaps. A padded width of 320 with cells of
    // 100 and spacing 10 gives (320 + 10) / 110 = 3 columns. The 0.001 below keeps an exact fit
    // from losing a column to float rounding.
    const float width = parentSize.x - grid.paddingLeft - grid.paddingRight + grid.spacing.x;
    const float height = parentSize.y - grid.paddingTop - grid.paddingBottom + grid.spacing.y;
    const int fitX = std::max(
        1, static_cast<int>(std::floor(width / (grid.cellSize.x + grid.spacing.x) + 0.001f)));
    const int fitY = std::max(
        1, static_cast<int>(std::floor(height / (grid.cellSize.y + grid.spacing.y) + 0.001f)));
    // The fill direction runs to what fits, capped by the cell count; the other direction grows as
    // far as needed, even past the parent's edge.
    if (grid.fillColumnsFirst) {
      shape.rows = std::min(fitY, std::max(count, 1));
      shape.columns = std::max((count + shape.rows - 1) / shape.rows, 1);
    } else {
      shape.columns = std::min(fitX, std::max(count, 1));
      shape.rows = std::max((count + shape.columns - 1) / shape.columns, 1);
    }
  }
  return shape;
}

glm::vec2 CellPosition(const GridLayout& grid, glm::vec2 parentSize, int cellCount, int index) {
  const GridShape shape = ShapeOf(grid, parentSize, cellCount);
  // Filling columns first with 3 rows, index 5 lands in column 1, row 2.
  const int column = grid.fillColumnsFirst ? index / shape.rows : index % shape.columns;
  const int row = grid.fillColumnsFirst ? index % shape.rows : index / shape.columns;
  // The block of cells that is actually used, aligned inside the padded area.
  const int usedColumns = grid.fillColumnsFirst
                              ? std::max((cellCount + shape.rows - 1) / shape.rows, 1)
                              : std::min(shape.columns, std::max(cellCount, 1));
  const int usedRows = grid.fillColumnsFirst
                           ? std::min(shape.rows, std::max(cellCount, 1))
                           : std::max((cellCount + shape.columns - 1) / shape.columns, 1);
  // Alignment moves the occupied block, not the full shape: 2 cells in a fixed 5-column grid are
  // aligned as a block two cells wide.
  const glm::vec2 block{usedColumns * grid.cellSize.x + (usedColumns - 1) * grid.spacing.x,
                        usedRows * grid.cellSize.y + (usedRows - 1) * grid.spacing.y};
  const glm::vec2 inner{parentSize.x - grid.paddingLeft - grid.paddingRight,
                        parentSize.y - grid.paddingTop - grid.paddingBottom};
  const glm::vec2 start{grid.paddingLeft + (inner.x - block.x) * grid.alignment.x,
                        grid.paddingTop + (inner.y - block.y) * grid.alignment.y};
  return {start.x + static_cast<float>(column) * (grid.cellSize.x + grid.spacing.x),
          start.y + static_cast<float>(row) * (grid.cellSize.y + grid.spacing.y)};
}

// Uses the full shape, so a fixed 5-column grid asks for five columns even when it holds 2 cells.
// With the Flexible constraint the answer depends on parentSize.
glm::vec2 GridPreferredSize(const GridLayout& grid, glm::vec2 parentSize, int cellCount) {
  const GridShape shape = ShapeOf(grid, parentSize, cellCount);
  return {grid.paddingLeft + grid.paddingRight + shape.columns * grid.cellSize.x +
              (shape.columns - 1) * grid.spacing.x,
          grid.paddingTop + grid.paddingBottom + shape.rows * grid.cellSize.y +
              (shape.rows - 1) * grid.spacing.y};
}

}  // namespace zorrel::ui
