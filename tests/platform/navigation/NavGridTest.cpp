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

// Moves from a walkable place, as something outside the grid makes them: whatever crosses an
// edge is cut there and the rest of the move goes on along the edge.
TEST(NavGrid, AMoveStopsAtTheEdgeAndSlidesAlongIt) {
  const NavGrid grid = FloorWithWall();
  struct Case {
    const char* what;
    glm::vec3 from, to, expected;
  };
  const Case cases[] = {
      {"on open floor", {-5, 0, -3}, {-4, 0.5f, -2}, {-4, 0.5f, -2}},
      {"past the end of the wall", {-1, 0, 3}, {1, 0, 3}, {1, 0, 3}},
      {"straight out of the floor", {-9, 0, 0}, {-12, 0, 0}, {-10, 0, 0}},
      {"out of the floor at a slant", {-9.5f, 0, 0}, {-11, 0, 1}, {-10, 0, 1}},
      {"into a corner of the floor", {9, 0, 4}, {11, 0, 6}, {10, 0, 5}},
      // The far side is walkable: the wall between still stops it, at its carved border.
      {"through the wall to open floor", {-2, 0, -3}, {1, 0, -2}, {-0.5f, 0, -2}},
  };
  for (const Case& c : cases) {
    glm::vec3 result(99);
    ASSERT_TRUE(grid.MoveAlongSurface(c.from, c.to, result)) << c.what;
    EXPECT_NEAR(result.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_EQ(result.y, c.expected.y) << c.what;
    EXPECT_NEAR(result.z, c.expected.z, 1e-3f) << c.what;
    EXPECT_TRUE(grid.IsWalkable(result)) << c.what << ": left on the surface";
  }
  glm::vec3 untouched(7);
  EXPECT_FALSE(grid.MoveAlongSurface({0, 0, 0}, {-3, 0, 0}, untouched)) << "from inside the wall";
  EXPECT_FALSE(NavGrid().MoveAlongSurface({0, 0, 0}, {1, 0, 0}, untouched)) << "no surface";
  EXPECT_EQ(untouched, glm::vec3(7));
}

float PathLength(const std::vector<glm::vec3>& corners) {
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i)
    length += glm::length(corners[i] - corners[i - 1]);
  return length;
}

TEST(NavGrid, SearchesGiveTheSameShortPathsWhateverWasSearchedBefore) {
  // The same grid searched again, after a search on another grid, and after it was replaced by
  // a bigger one and back: every answer is the one a freshly built grid gives.
  struct Case {
    glm::vec3 from, to;
    float shortest;  // the length around the wall measured on the floor plan
  };
  const Case cases[] = {
      {{-5, 0, -3}, {5, 0, -3}, 14.94f},
      {{-9, 0, -4}, {9, 0, -4}, 22.18f},
      {{-5, 0, 3.5f}, {5, 0, 3.5f}, 10.0f},
      {{4, 0, -4.5f}, {-4, 0, 4.5f}, 12.82f},
  };
  NavGrid grid = FloorWithWall();
  const NavGrid other = NavGrid::Build({{{0, 0, 0}, {30, 30}, 0}}, {}, {});
  std::vector<std::vector<glm::vec3>> first;
  for (const Case& c : cases) {
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(grid.FindPath(c.from, c.to, corners));
    for (std::size_t i = 1; i < corners.size(); ++i)
      EXPECT_TRUE(grid.IsLineWalkable(corners[i - 1], corners[i]));
    EXPECT_NEAR(glm::length(corners.back() - c.to), 0, 1e-4f);
    EXPECT_GE(PathLength(corners), glm::length(c.to - c.from) - 1e-4f);
    EXPECT_LT(PathLength(corners), c.shortest * 1.03f);
    first.push_back(corners);
  }
  std::vector<glm::vec3> corners;
  for (int round = 0; round < 3; ++round) {
    if (round == 1) {
      ASSERT_TRUE(other.FindPath({-20, 0, -20}, {20, 0, 20}, corners));
    } else if (round == 2) {
      grid = NavGrid::Build({{{0, 0, 0}, {30, 30}, 0}}, {}, {});
      ASSERT_TRUE(grid.FindPath({-20, 0, -20}, {20, 0, 20}, corners));
      grid = FloorWithWall();
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      ASSERT_TRUE(grid.FindPath(cases[i].from, cases[i].to, corners));
      EXPECT_EQ(corners, first[i]) << "round " << round << ", case " << i;
    }
  }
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
