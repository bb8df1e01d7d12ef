/*
 * Checks the array helpers on small literal inputs whose results can be worked out by hand.
 * SmallGrid builds a fresh 2 by 3 grid for the tests that need one, so writes in one test cannot
 * reach another. Lazy results are drained through Collect, and it is there, not at the call that
 * made them, that cells are read and range errors appear.
 */
#include "core/collections/ArrayExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/collections/IterTools.h"
#include "tests/core/collections/RecordingSource.h"

namespace zorrel::core {
namespace {

using testing::Collect;
using ::testing::ElementsAre;

Array2D<int> SmallGrid() {
  return IterTools::To2DArray(std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}});
}

TEST(ArrayExtensionsTest, GridWalksRowsColumnsAndCells) {
  Array2D<int> grid = SmallGrid();
  auto cells = ArrayExtensions::XYIter(grid);
  EXPECT_THAT(Collect(cells), ElementsAre(1, 2, 3, 4, 5, 6));
  // The X position picks a row and the Y position a column: X 1 gives 4, 5, 6 and Y 2 gives 3, 6.
  EXPECT_THAT(Collect(ArrayUtil::ValuesAtX(grid, 1)), ElementsAre(4, 5, 6));
  EXPECT_THAT(Collect(ArrayUtil::ValuesAtY(grid, 2)), ElementsAre(3, 6));

  ArrayUtil::SetValuesAtY(grid, 0, 9);
  EXPECT_THAT(Collect(cells), ElementsAre(9, 2, 3, 9, 5, 6));  // the walk reads the grid anew
  ArrayUtil::SetValuesAtX(grid, 1, 0);
  EXPECT_THAT(Collect(cells), ElementsAre(9, 2, 3, 0, 0, 0));
}

TEST(ArrayExtensionsTest, PositionsOutsideTheGridFailWhenACellIsTouched) {
  Array2D<int> grid = SmallGrid();
  auto outside = ArrayUtil::ValuesAtX(grid, 2);  // lazy: nothing read yet
  EXPECT_THROW(Collect(outside), std::out_of_range);
  EXPECT_THROW(ArrayUtil::SetValuesAtY(grid, 3, 1), std::out_of_range);
  // Two rows without columns hold no cell to touch, so even row 7 reads as empty and is written
  // without an error.
  Array2D<int> noColumns(2, 0);
  EXPECT_TRUE(Collect(ArrayUtil::ValuesAtX(noColumns, 7)).empty());
  ArrayUtil::SetValuesAtX(noColumns, 7, 1);
}

TEST(ArrayExtensionsTest, CurveOrderGoesOutAndBack) {
  struct Case {
    std::string array, expected;
  };
  // Even positions come first in order, then the odd ones backwards: abcdef gives a, c, e and then
  // f, d, b.
  const Case cases[] = {
      {"abcdef", "acefdb"}, {"abcde", "acedb"}, {"a", "a"}, {"ab", "ab"}, {"", ""}};
  for (const Case& c : cases) {
    const std::vector<char> array(c.array.begin(), c.array.end());
    const auto order = Collect(ArrayExtensions::CurveOrder(array));
    EXPECT_EQ(std::string(order.begin(), order.end()), c.expected) << c.array;
  }
}

TEST(ArrayExtensionsTest, HashWrapsAndEqualArraysHashAlike) {
  EXPECT_EQ(ArrayExtensions::GetArrayHashCode(std::vector<int>{}), 0);
  // The hash starts from the length, then multiplies by 314159 and adds each value, hence 1 *
  // 314159 + 7.
  EXPECT_EQ(ArrayExtensions::GetArrayHashCode(std::vector<int>{7}), 314159 + 7);
  const std::vector<int> big = {2147483647, -5, 123456789, 42, 99};
  EXPECT_EQ(ArrayExtensions::GetArrayHashCode(big),
            ArrayExtensions::GetArrayHashCode(std::vector<int>(big)));
  // Starts at 5, the length of big. Unsigned arithmetic keeps the wrap defined, where signed
  // overflow would be undefined behaviour.
  std::uint32_t expected = 5;
  for (int v : big)
    expected = expected * 314159u + static_cast<std::uint32_t>(v);
  EXPECT_EQ(ArrayExtensions::GetArrayHashCode(big), static_cast<int>(expected));
  // A null element adds 0 but still counts in the length.
  EXPECT_EQ(ArrayExtensions::GetArrayHashCode(std::vector<std::shared_ptr<int>>{nullptr}), 314159);

  EXPECT_FALSE(ArrayExtensions::ArrayEquals(std::vector<int>{1, 2}, std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(ArrayExtensions::ArrayEquals(std::vector<int>{1, 2}, std::vector<int>{1, 3}));
  EXPECT_TRUE(ArrayExtensions::ArrayEquals(std::vector<int>{}, std::vector<int>{}));
}

TEST(ArrayExtensionsTest, SmallReads) {
  EXPECT_EQ(ArrayUtil::SecondLast(std::vector<int>{1, 2, 3}), 3);
  EXPECT_THROW(ArrayUtil::SecondLast(std::vector<int>{}), std::out_of_range);
  EXPECT_EQ(ArrayExtensions::MinIndex(std::vector<int>{4, 2, 2, 7}), 2);

  const auto made = ArrayUtil::MakeNew<std::shared_ptr<std::string>>(2);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NE(made[0], nullptr);
  // Each slot holds an object of its own, not a second reference to one object.
  EXPECT_NE(made[0], made[1]);
  EXPECT_THROW(ArrayUtil::MakeNew<int>(-1), std::length_error);
}

}  // namespace
}  // namespace zorrel::core
