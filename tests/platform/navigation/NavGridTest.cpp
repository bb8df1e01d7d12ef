#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/navigation/NavGrid.h"

namespace zorrel::navigation {
namespace {

// A 20 x 10 floor with a wall across the middle, open only at its far end.
NavGrid FloorWithWall() {
  std::vector<GroundRect> floor = {{{0, 0, 0}, {10, 5}, 0}};
  std::vector<GroundRect> walls = {{{0, 0, -1.5f}, {0.25f, 3.5f}, 0}};
  return NavGrid::Build(floor, walls, {.cellSize = 0.25f, .agentRadius = 0.3f});
}

TEST(NavGrid, PathGoesAroundTheWallAndNeverThroughIt) {
  NavGrid grid = FloorWithWall();
  std::vector<glm::vec3> corners;
  bool complete = false;
  ASSERT_TRUE(grid.FindPath({-5, 0, -3}, {5, 0, -3}, corners, &complete));
  EXPECT_TRUE(complete);
  ASSERT_GE(corners.size(), 3u);  // a straight line would cross the wall
  EXPECT_NEAR(glm::length(corners.back() - glm::vec3(5, 0, -3)), 0, 1e-4);
  for (std::size_t i = 1; i < corners.size(); ++i) {
    EXPECT_TRUE(grid.IsLineWalkable(corners[i - 1], corners[i])) << "leg " << i;
  }
  // The detour passes the wall's open end (z above 2) with room for the agent's radius.
  bool passesOpenEnd = false;
  for (const auto& c : corners)
    passesOpenEnd |= c.z > 2.0f;
  EXPECT_TRUE(passesOpenEnd);
}

TEST(NavGrid, StraightLineWhenNothingIsInTheWay) {
  NavGrid grid = FloorWithWall();
  std::vector<glm::vec3> corners;
  ASSERT_TRUE(grid.FindPath({-5, 0, 3.5f}, {5, 0, 3.5f}, corners));
  EXPECT_EQ(corners.size(), 2u);
}

TEST(NavGrid, UnreachableTargetGivesAPartialPathToTheClosestCell) {
  std::vector<GroundRect> floors = {{{0, 0, 0}, {2, 2}, 0}, {{10, 0, 0}, {2, 2}, 0}};
  NavGrid grid = NavGrid::Build(floors, {}, {});
  std::vector<glm::vec3> corners;
  bool complete = true;
  ASSERT_TRUE(grid.FindPath({0, 0, 0}, {10, 0, 0}, corners, &complete));
  EXPECT_FALSE(complete);
  EXPECT_LT(corners.back().x, 2.1f);
}

TEST(NavGrid, SamplePositionFindsTheNearestFreeCell) {
  NavGrid grid = FloorWithWall();
  glm::vec3 hit;
  ASSERT_TRUE(grid.SamplePosition({0, 0, -1}, 1.0f, hit));  // inside the wall
  EXPECT_TRUE(grid.IsWalkable(hit));
  EXPECT_LT(std::abs(hit.x), 1.0f);
  EXPECT_FALSE(grid.SamplePosition({40, 0, 0}, 1.0f, hit));
}

TEST(NavGrid, TurnedRectanglesAreRasterisedTurned) {
  // A long thin floor turned a quarter turn runs along z, not x.
  NavGrid grid = NavGrid::Build({{{0, 0, 0}, {5, 0.5f}, glm::radians(90.0f)}}, {}, {});
  EXPECT_TRUE(grid.IsWalkable({0, 0, 4}));
  EXPECT_FALSE(grid.IsWalkable({4, 0, 0}));
}

}  // namespace
}  // namespace zorrel::navigation
