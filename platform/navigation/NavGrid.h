// The walkable surface of a level as a grid of cells on the ground plane, rasterised from the
// walkable areas and carved by the obstacles (grown by the agents' radius), with path finding
// (A* over eight neighbours, then string-pulled to the fewest straight legs).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/reflect/Reflect.h"

namespace zorrel::navigation {

// A rectangle on the ground plane: centre (its y is the floor height), half size on x and z, and
// a turn about the vertical axis in radians.
struct GroundRect {
  glm::vec3 center{0};
  glm::vec2 halfExtents{0.5f};
  float yaw = 0;
};

struct NavBuildSettings {
  float cellSize = 0.25f;
  // Obstacles are grown by this much, so an agent's centre on a free cell keeps clear of them.
  float agentRadius = 0.3f;
};
ZORREL_REFLECT(NavBuildSettings, cellSize, agentRadius)

class NavGrid {
 public:
  NavGrid() = default;
  // Cells whose centre lies in a walkable rectangle and not within `agentRadius` of an
  // obstacle rectangle are walkable.
  static NavGrid Build(const std::vector<GroundRect>& walkable,
                       const std::vector<GroundRect>& obstacles, const NavBuildSettings& settings);

  bool IsEmpty() const { return width_ == 0 || height_ == 0; }
  float cellSize() const { return cellSize_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int WalkableCount() const;

  bool IsWalkable(glm::vec3 point) const;
  // The nearest walkable point within `maxDistance` on the ground plane (the point itself when it
  // is walkable); false when there is none.
  bool SamplePosition(glm::vec3 point, float maxDistance, glm::vec3& result) const;
  // Straight line on walkable cells only.
  bool IsLineWalkable(glm::vec3 from, glm::vec3 to) const;
  // Where a walker standing at `from` ends up when something moves it to `to`: all the way while
  // the ground is walkable, else up to the edge and on along it (the part of the move that
  // crosses the edge is dropped), so it slides along walls instead of sticking to them. Keeps
  // `to`'s height. Costs a walk over the cells the move crosses. False when `from` is not
  // walkable.
  bool MoveAlongSurface(glm::vec3 from, glm::vec3 to, glm::vec3& result) const;
  // The corners of a path from `from` to `to` (first is `from`, last is `to` or the nearest
  // reachable walkable point to it). Both ends are first snapped onto the surface. False when no
  // path exists; `complete` is false when only a partial path to the closest cell was found.
  bool FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners,
                bool* complete = nullptr) const;

 private:
  int CellIndex(int x, int z) const { return z * width_ + x; }
  bool CellOf(glm::vec3 point, int& x, int& z) const;
  // The cell of the point, or the border cell nearest to it when it lies outside the grid.
  void ClampedCellOf(glm::vec3 point, int& x, int& z) const;
  bool Walkable(int x, int z) const {
    return x >= 0 && z >= 0 && x < width_ && z < height_ && cells_[CellIndex(x, z)] != 0;
  }
  glm::vec3 CellCenter(int x, int z) const;
  bool NearestWalkableCell(int x, int z, int maxRing, int& outX, int& outZ) const;
  bool CellLineWalkable(glm::vec2 from, glm::vec2 to) const;
  // From `p` (grid units, inside cell x, z) along `d`: the fraction of `d` at which it first
  // meets a cell that is not walkable, and the axis of the face it meets (0: x, 1: z). Walks the
  // cells on the way, so x and z end as the last walkable one. False when all of `d` is free.
  bool FirstBlockedFace(glm::vec2 p, glm::vec2 d, int& x, int& z, float& t, int& axis) const;

  glm::vec2 origin_{0};
  float cellSize_ = 0.25f;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> cells_;
  std::vector<float> floor_;

  // Per cell, the steps an agent may take from it: bit i is the search's i-th neighbour (a
  // diagonal step also needs both cells beside it free). Built with the cells.
  std::vector<std::uint8_t> moves_;

  // Search scratch, reused between searches (a grid is used from the main thread only). A
  // node's `mark` is 2 * stamp while it is open in the search of that stamp and 2 * stamp + 1
  // once closed, so nothing is cleared between searches.
  struct Node {
    std::uint32_t g = 0;
    std::int32_t parent = -1;
    std::uint32_t mark = 0;
  };
  struct Open {
    std::uint64_t key;  // f above, inverted g below: the lowest f first, then the deepest
    std::int32_t index;
  };
  struct Scratch {
    std::vector<Node> nodes;
    std::vector<Open> open;
    std::vector<int> cellPath;
    std::uint32_t stamp = 0;
  };
  mutable Scratch scratch_;
};

}  // namespace zorrel::navigation
