#include "platform/navigation/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace zorrel::navigation {
namespace {

// A rectangle with the cosine and sine of its yaw, worked out once for all the cells it covers.
struct RectFrame {
  explicit RectFrame(const GroundRect& rect)
      : rect(rect), c(std::cos(rect.yaw)), s(std::sin(rect.yaw)) {}

  // The point in the rectangle's own frame (x along its width, y along its depth).
  glm::vec2 ToLocal(glm::vec2 p) const {
    const glm::vec2 d = p - glm::vec2(rect.center.x, rect.center.z);
    return {c * d.x - s * d.y, s * d.x + c * d.y};
  }
  float DistanceTo(glm::vec2 p) const {
    const glm::vec2 outside = glm::max(glm::abs(ToLocal(p)) - rect.halfExtents, glm::vec2(0));
    return glm::length(outside);
  }
  // The box on the ground that holds the rectangle grown by `grow`.
  void Bounds(float grow, glm::vec2& lo, glm::vec2& hi) const {
    const float ac = std::abs(c);
    const float as = std::abs(s);
    const glm::vec2 half(ac * rect.halfExtents.x + as * rect.halfExtents.y + grow,
                         as * rect.halfExtents.x + ac * rect.halfExtents.y + grow);
    lo = glm::vec2(rect.center.x, rect.center.z) - half;
    hi = glm::vec2(rect.center.x, rect.center.z) + half;
  }

  const GroundRect& rect;
  const float c;
  const float s;
};

// Step costs in fixed point (577 / 408 is the square root of two to six places), so equal
// routes cost exactly the same and ties between them are broken by depth, not rounding.
constexpr std::uint32_t kStraightCost = 408;
constexpr std::uint32_t kDiagonalCost = 577;

// The eight neighbours: four straight steps, then four diagonal ones.
constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};

std::uint32_t Octile(int dx, int dz) {
  const auto ax = static_cast<std::uint32_t>(std::abs(dx));
  const auto az = static_cast<std::uint32_t>(std::abs(dz));
  const std::uint32_t lo = std::min(ax, az);
  const std::uint32_t hi = std::max(ax, az);
  return kStraightCost * (hi - lo) + kDiagonalCost * lo;
}

}  // namespace

NavGrid NavGrid::Build(const std::vector<GroundRect>& walkable,
                       const std::vector<GroundRect>& obstacles, const NavBuildSettings& settings) {
  NavGrid grid;
  grid.cellSize_ = settings.cellSize > 0 ? settings.cellSize : 0.25f;
  if (walkable.empty())
    return grid;

  glm::vec2 lo(std::numeric_limits<float>::max());
  glm::vec2 hi(std::numeric_limits<float>::lowest());
  for (const auto& rect : walkable) {
    glm::vec2 rlo, rhi;
    RectFrame(rect).Bounds(0, rlo, rhi);
    lo = glm::min(lo, rlo);
    hi = glm::max(hi, rhi);
  }
  const float cell = grid.cellSize_;
  grid.origin_ = lo;
  grid.width_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / cell)));
  grid.height_ = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / cell)));
  const std::size_t count =
      static_cast<std::size_t>(grid.width_) * static_cast<std::size_t>(grid.height_);
  grid.cells_.assign(count, 0);
  grid.floor_.assign(count, 0);

  auto forCells = [&](const RectFrame& frame, float grow, auto&& fn) {
    glm::vec2 rlo, rhi;
    frame.Bounds(grow, rlo, rhi);
    const int x0 = std::max(0, static_cast<int>(std::floor((rlo.x - lo.x) / cell)));
    const int z0 = std::max(0, static_cast<int>(std::floor((rlo.y - lo.y) / cell)));
    const int x1 = std::min(grid.width_ - 1, static_cast<int>(std::floor((rhi.x - lo.x) / cell)));
    const int z1 = std::min(grid.height_ - 1, static_cast<int>(std::floor((rhi.y - lo.y) / cell)));
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        const glm::vec2 center(lo.x + (static_cast<float>(x) + 0.5f) * cell,
                               lo.y + (static_cast<float>(z) + 0.5f) * cell);
        fn(x, z, center);
      }
    }
  };

  for (const auto& rect : walkable) {
    const RectFrame frame(rect);
    forCells(frame, 0, [&](int x, int z, glm::vec2 center) {
      if (frame.DistanceTo(center) <= 0) {
        grid.cells_[grid.CellIndex(x, z)] = 1;
        grid.floor_[grid.CellIndex(x, z)] = rect.center.y;
      }
    });
  }
  const float radius = std::max(0.0f, settings.agentRadius);
  for (const auto& rect : obstacles) {
    const RectFrame frame(rect);
    forCells(frame, radius, [&](int x, int z, glm::vec2 center) {
      const float distance = frame.DistanceTo(center);
      if (distance < radius || distance <= 0)
        grid.cells_[grid.CellIndex(x, z)] = 0;
    });
  }
  grid.moves_.assign(count, 0);
  for (int z = 0; z < grid.height_; ++z) {
    for (int x = 0; x < grid.width_; ++x) {
      if (!grid.Walkable(x, z))
        continue;
      std::uint8_t moves = 0;
      for (int i = 0; i < 8; ++i) {
        if (!grid.Walkable(x + kDx[i], z + kDz[i]))
          continue;
        if (i >= 4 && (!grid.Walkable(x + kDx[i], z) || !grid.Walkable(x, z + kDz[i])))
          continue;
        moves = static_cast<std::uint8_t>(moves | (1u << i));
      }
      grid.moves_[grid.CellIndex(x, z)] = moves;
    }
  }
  return grid;
}

int NavGrid::WalkableCount() const {
  return static_cast<int>(std::count(cells_.begin(), cells_.end(), std::uint8_t{1}));
}

bool NavGrid::CellOf(glm::vec3 point, int& x, int& z) const {
  if (IsEmpty())
    return false;
  x = static_cast<int>(std::floor((point.x - origin_.x) / cellSize_));
  z = static_cast<int>(std::floor((point.z - origin_.y) / cellSize_));
  return x >= 0 && z >= 0 && x < width_ && z < height_;
}

void NavGrid::ClampedCellOf(glm::vec3 point, int& x, int& z) const {
  CellOf(point, x, z);
  x = std::clamp(x, 0, width_ - 1);
  z = std::clamp(z, 0, height_ - 1);
}

glm::vec3 NavGrid::CellCenter(int x, int z) const {
  return {origin_.x + (static_cast<float>(x) + 0.5f) * cellSize_, floor_[CellIndex(x, z)],
          origin_.y + (static_cast<float>(z) + 0.5f) * cellSize_};
}

bool NavGrid::IsWalkable(glm::vec3 point) const {
  int x = 0, z = 0;
  return CellOf(point, x, z) && Walkable(x, z);
}

bool NavGrid::NearestWalkableCell(int x, int z, int maxRing, int& outX, int& outZ) const {
  if (Walkable(x, z)) {
    outX = x;
    outZ = z;
    return true;
  }
  // Rings of growing radius; within a ring the closest cell wins, ties in scan order.
  for (int ring = 1; ring <= maxRing; ++ring) {
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (int dz = -ring; dz <= ring; ++dz) {
      for (int dx = -ring; dx <= ring; ++dx) {
        if (std::max(std::abs(dx), std::abs(dz)) != ring)
          continue;
        if (!Walkable(x + dx, z + dz))
          continue;
        const float d = static_cast<float>(dx * dx + dz * dz);
        if (d < best) {
          best = d;
          outX = x + dx;
          outZ = z + dz;
          found = true;
        }
      }
    }
    if (found)
      return true;
  }
  return false;
}

bool NavGrid::SamplePosition(glm::vec3 point, float maxDistance, glm::vec3& result) const {
  if (IsEmpty())
    return false;
  if (IsWalkable(point)) {
    int x = 0, z = 0;
    CellOf(point, x, z);
    result = {point.x, floor_[CellIndex(x, z)], point.z};
    return true;
  }
  // Clamp into the grid first so points outside it still find the border.
  int cx = 0, cz = 0;
  ClampedCellOf(point, cx, cz);
  const int rings = static_cast<int>(std::ceil(maxDistance / cellSize_)) + 1;
  int x = 0, z = 0;
  if (!NearestWalkableCell(cx, cz, std::min(rings, std::max(width_, height_)), x, z))
    return false;
  const glm::vec3 c = CellCenter(x, z);
  if (glm::length(glm::vec2(c.x - point.x, c.z - point.z)) > maxDistance + cellSize_)
    return false;
  result = c;
  return true;
}

bool NavGrid::CellLineWalkable(glm::vec2 from, glm::vec2 to) const {
  // Walk every cell the segment touches (grid traversal in cell units).
  const glm::vec2 a = (from - origin_) / cellSize_;
  const glm::vec2 b = (to - origin_) / cellSize_;
  int x = static_cast<int>(std::floor(a.x));
  int z = static_cast<int>(std::floor(a.y));
  const int endX = static_cast<int>(std::floor(b.x));
  const int endZ = static_cast<int>(std::floor(b.y));
  const glm::vec2 d = b - a;
  const int stepX = d.x > 0 ? 1 : (d.x < 0 ? -1 : 0);
  const int stepZ = d.y > 0 ? 1 : (d.y < 0 ? -1 : 0);
  const float inf = std::numeric_limits<float>::infinity();
  const float tDeltaX = stepX != 0 ? std::abs(1.0f / d.x) : inf;
  const float tDeltaZ = stepZ != 0 ? std::abs(1.0f / d.y) : inf;
  float tMaxX = stepX > 0 ? (std::floor(a.x) + 1 - a.x) * tDeltaX
                          : (stepX < 0 ? (a.x - std::floor(a.x)) * tDeltaX : inf);
  float tMaxZ = stepZ > 0 ? (std::floor(a.y) + 1 - a.y) * tDeltaZ
                          : (stepZ < 0 ? (a.y - std::floor(a.y)) * tDeltaZ : inf);
  const int limit = std::abs(endX - x) + std::abs(endZ - z) + 2;
  for (int i = 0; i <= limit; ++i) {
    if (!Walkable(x, z))
      return false;
    if (x == endX && z == endZ)
      return true;
    if (std::abs(tMaxX - tMaxZ) < 1e-6f) {
      // Through a corner: both side cells must be free, as for a diagonal step.
      if (!Walkable(x + stepX, z) || !Walkable(x, z + stepZ))
        return false;
      x += stepX;
      z += stepZ;
      tMaxX += tDeltaX;
      tMaxZ += tDeltaZ;
    } else if (tMaxX < tMaxZ) {
      x += stepX;
      tMaxX += tDeltaX;
    } else {
      z += stepZ;
      tMaxZ += tDeltaZ;
    }
  }
  return Walkable(endX, endZ);
}

bool NavGrid::IsLineWalkable(glm::vec3 from, glm::vec3 to) const {
  if (IsEmpty())
    return false;
  return CellLineWalkable({from.x, from.z}, {to.x, to.z});
}

bool NavGrid::FirstBlockedFace(glm::vec2 p, glm::vec2 d, int& x, int& z, float& t,
                               int& axis) const {
  const float inf = std::numeric_limits<float>::infinity();
  const int stepX = d.x > 0 ? 1 : (d.x < 0 ? -1 : 0);
  const int stepZ = d.y > 0 ? 1 : (d.y < 0 ? -1 : 0);
  const float tDeltaX = stepX != 0 ? std::abs(1.0f / d.x) : inf;
  const float tDeltaZ = stepZ != 0 ? std::abs(1.0f / d.y) : inf;
  float tMaxX = stepX > 0   ? (static_cast<float>(x + 1) - p.x) * tDeltaX
                : stepX < 0 ? (p.x - static_cast<float>(x)) * tDeltaX
                            : inf;
  float tMaxZ = stepZ > 0   ? (static_cast<float>(z + 1) - p.y) * tDeltaZ
                : stepZ < 0 ? (p.y - static_cast<float>(z)) * tDeltaZ
                            : inf;
  // Through a corner the x face is crossed first, so a blocked cell beside the corner stops it.
  while (std::min(tMaxX, tMaxZ) <= 1) {
    if (tMaxX <= tMaxZ) {
      if (!Walkable(x + stepX, z)) {
        t = tMaxX;
        axis = 0;
        return true;
      }
      x += stepX;
      tMaxX += tDeltaX;
    } else {
      if (!Walkable(x, z + stepZ)) {
        t = tMaxZ;
        axis = 1;
        return true;
      }
      z += stepZ;
      tMaxZ += tDeltaZ;
    }
  }
  return false;
}

bool NavGrid::MoveAlongSurface(glm::vec3 from, glm::vec3 to, glm::vec3& result) const {
  int x = 0, z = 0;
  if (!CellOf(from, x, z) || !Walkable(x, z))
    return false;
  // How far inside its cell a stopped walker stays, in cells: a point on the face itself would
  // count as the blocked cell beyond it.
  constexpr float kInset = 1e-3f;
  glm::vec2 p = (glm::vec2(from.x, from.z) - origin_) / cellSize_;
  glm::vec2 goal = (glm::vec2(to.x, to.z) - origin_) / cellSize_;
  // Each blocked face drops the move across it; after one face of each axis nothing is left.
  for (int leg = 0; leg < 2; ++leg) {
    const glm::vec2 d = goal - p;
    if (d.x == 0 && d.y == 0)
      break;
    float t = 0;
    int axis = 0;
    if (!FirstBlockedFace(p, d, x, z, t, axis)) {
      p = goal;
      break;
    }
    p += d * t;
    const int cell = axis == 0 ? x : z;
    const float low = static_cast<float>(cell) + kInset;
    const float high = static_cast<float>(cell + 1) - kInset;
    p[axis] = std::clamp(p[axis], low, high);
    goal[axis] = p[axis];
  }
  result = {origin_.x + p.x * cellSize_, to.y, origin_.y + p.y * cellSize_};
  // Back in world units a point a hair inside its cell may round onto the face.
  if (!IsWalkable(result))
    result = {from.x, to.y, from.z};
  return true;
}

bool NavGrid::FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners,
                       bool* complete) const {
  corners.clear();
  if (complete)
    *complete = false;
  glm::vec3 start, goal;
  const float snap = 2.0f;
  if (!SamplePosition(from, snap, start))
    return false;
  const bool goalOnSurface = SamplePosition(to, snap, goal);
  int sx = 0, sz = 0, gx = 0, gz = 0;
  CellOf(start, sx, sz);
  if (goalOnSurface) {
    CellOf(goal, gx, gz);
  } else {
    // Aim at the closest cell to the target; the path ends there.
    ClampedCellOf(to, gx, gz);
  }

  const std::size_t count = cells_.size();
  Scratch& s = scratch_;
  if (s.nodes.size() != count) {
    s.nodes.assign(count, Node{});
    s.stamp = 0;
    // A search lists each cell about once and a path visits it at most once: sized so, the
    // searches of a surface allocate nothing after the first.
    s.open.reserve(count);
    s.cellPath.reserve(count);
  }
  // Marks are 2 * stamp (open) and 2 * stamp + 1 (closed); start over before they wrap.
  if (++s.stamp >= 0x7fffffffu) {
    std::fill(s.nodes.begin(), s.nodes.end(), Node{});
    s.stamp = 1;
  }
  const std::uint32_t openMark = 2 * s.stamp;
  const std::uint32_t closedMark = openMark + 1;
  auto& open = s.open;
  open.clear();
  // A min-heap on the key: the lowest f, and of equal f the deepest node, which keeps a search
  // across open floor on one straight front instead of widening over every equal route.
  auto later = [](const Open& a, const Open& b) { return a.key > b.key; };
  auto keyOf = [](std::uint32_t f, std::uint32_t g) {
    return (static_cast<std::uint64_t>(f) << 32) | (0xffffffffu - g);
  };
  int offset[8];
  for (int i = 0; i < 8; ++i)
    offset[i] = kDx[i] + kDz[i] * width_;

  const int startIndex = CellIndex(sx, sz);
  const int goalIndex = CellIndex(gx, gz);
  Node* nodes = s.nodes.data();
  const std::uint8_t* moves = moves_.data();
  nodes[startIndex] = {0, -1, openMark};
  std::uint32_t bestH = Octile(gx - sx, gz - sz);
  open.push_back({keyOf(bestH, 0), startIndex});
  int best = startIndex;
  bool reached = false;
  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end(), later);
    const int current = open.back().index;
    open.pop_back();
    Node& node = nodes[current];
    if (node.mark == closedMark)
      continue;
    node.mark = closedMark;
    if (current == goalIndex) {
      reached = true;
      best = current;
      break;
    }
    const int cx = current % width_;
    const int cz = current / width_;
    const std::uint32_t h = Octile(gx - cx, gz - cz);
    if (h < bestH) {
      bestH = h;
      best = current;
    }
    const std::uint32_t cellMoves = moves[current];
    for (int i = 0; i < 8; ++i) {
      if ((cellMoves & (1u << i)) == 0)
        continue;
      const int next = current + offset[i];
      Node& neighbour = nodes[next];
      if (neighbour.mark == closedMark)
        continue;
      const std::uint32_t g = node.g + (i >= 4 ? kDiagonalCost : kStraightCost);
      if (neighbour.mark == openMark && g >= neighbour.g)
        continue;
      neighbour = {g, current, openMark};
      open.push_back({keyOf(g + Octile(gx - (cx + kDx[i]), gz - (cz + kDz[i])), g), next});
      std::push_heap(open.begin(), open.end(), later);
    }
  }

  auto& cellPath = s.cellPath;
  cellPath.clear();
  for (int c = best; c != -1; c = nodes[c].parent)
    cellPath.push_back(c);
  std::reverse(cellPath.begin(), cellPath.end());
  const bool isComplete = reached && goalOnSurface;
  const glm::vec3 end = isComplete ? goal : CellCenter(best % width_, best / width_);

  // String pulling: from each corner, on to a cell of the path still in straight sight with the
  // one after it out of sight: the end when it can be seen, else found by doubling the reach and
  // halving back, so a long leg costs a few sight checks rather than one per cell.
  corners.push_back(start);
  glm::vec2 anchor(start.x, start.z);
  const std::size_t last = cellPath.empty() ? 0 : cellPath.size() - 1;
  auto inSight = [&](std::size_t j) {
    const glm::vec3 c = j == last ? end : CellCenter(cellPath[j] % width_, cellPath[j] / width_);
    return CellLineWalkable(anchor, {c.x, c.z});
  };
  std::size_t i = 0;
  while (i + 1 < cellPath.size()) {
    // The next cell is a neighbour, so it is always in sight.
    std::size_t seen = i + 1;
    if (seen < last && !inSight(last)) {
      std::size_t hidden = last;
      for (std::size_t reach = 1; seen + reach < hidden; reach *= 2) {
        if (!inSight(seen + reach)) {
          hidden = seen + reach;
          break;
        }
        seen += reach;
      }
      while (hidden - seen > 1) {
        const std::size_t mid = seen + (hidden - seen) / 2;
        if (inSight(mid)) {
          seen = mid;
        } else {
          hidden = mid;
        }
      }
    } else {
      seen = last;
    }
    if (seen == last)
      break;
    const glm::vec3 corner = CellCenter(cellPath[seen] % width_, cellPath[seen] / width_);
    corners.push_back(corner);
    anchor = {corner.x, corner.z};
    i = seen;
  }
  if (glm::length(end - corners.back()) > 1e-5f || corners.size() == 1)
    corners.push_back(end);
  if (complete)
    *complete = isComplete;
  return true;
}

}  // namespace zorrel::navigation
