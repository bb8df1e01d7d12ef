#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/LayoutMath.h"

namespace zorrel::ui {
namespace {

std::vector<AxisPlacement> Along(const AxisLayout& layout, float parent,
                                 const std::vector<LayoutSizes>& children) {
  std::vector<AxisPlacement> out(children.size());
  LayoutAlong(layout, parent, children, out);
  return out;
}

TEST(LayoutMath, RowSharesSpaceBetweenMinimumPreferredAndFlexible) {
  const std::vector<LayoutSizes> children{{10, 50, 0}, {20, 100, 1}};
  const AxisLayout layout{.paddingStart = 5, .paddingEnd = 5, .spacing = 10};
  // Room for more than preferred: the flexible child takes the extra.
  auto wide = Along(layout, 300, children);
  EXPECT_FLOAT_EQ(wide[0].size, 50);
  EXPECT_FLOAT_EQ(wide[1].size, 230);
  EXPECT_FLOAT_EQ(wide[1].position, 65);
  // Halfway between the minimums (50 with padding and spacing) and the preferred sizes (170).
  auto tight = Along(layout, 110, children);
  EXPECT_FLOAT_EQ(tight[0].size, 30);
  EXPECT_FLOAT_EQ(tight[1].size, 60);
  // Not controlling sizes: preferred sizes, the leftover goes by alignment.
  auto centred = Along({.spacing = 10, .alignment = 0.5f, .controlSize = false}, 300, children);
  EXPECT_FLOAT_EQ(centred[0].position, 70);
  EXPECT_FLOAT_EQ(centred[1].position, 130);
}

TEST(LayoutMath, GridWrapsCellsIntoRowsOrColumns) {
  GridLayout grid{.cellSize = {100, 50}, .spacing = {10, 10}};
  EXPECT_EQ(ShapeOf(grid, {330, 1000}, 7).columns, 3);  // 3 x 100 + 2 x 10 fits in 330
  EXPECT_EQ(ShapeOf(grid, {330, 1000}, 7).rows, 3);
  EXPECT_EQ(CellPosition(grid, {330, 1000}, 7, 4), glm::vec2(110, 60));
  grid.constraint = GridConstraint::FixedColumnCount;
  grid.constraintCount = 2;
  EXPECT_EQ(GridPreferredSize(grid, {0, 0}, 5), glm::vec2(210, 170));
}

}  // namespace
}  // namespace zorrel::ui
