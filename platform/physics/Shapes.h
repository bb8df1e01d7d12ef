// World-space shapes and the geometric tests between them: spheres and capsules as segments with
// a radius, boxes as oriented boxes. Used by the physics step and by the queries.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace zorrel::physics {

struct Aabb {
  glm::vec3 min{0};
  glm::vec3 max{0};
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
};

// A sphere (a == b) or a capsule: every point within `radius` of the segment a-b.
struct Rounded {
  glm::vec3 a{0};
  glm::vec3 b{0};
  float radius = 0;
};

struct Obb {
  glm::vec3 center{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 half{0.5f};
};

struct WorldShape {
  enum class Kind { Rounded, Box } kind = Kind::Rounded;
  Rounded rounded;
  Obb box;
  Aabb Bounds() const;
};

bool Overlap(const WorldShape& a, const WorldShape& b);
// The smallest move of `a` that separates it from `b`: unit direction and distance. False when
// they do not overlap.
bool Penetration(const WorldShape& a, const WorldShape& b, glm::vec3& direction, float& distance);
// Distance along the (unit) ray to the first hit, within maxDistance.
bool Raycast(const WorldShape& shape, glm::vec3 origin, glm::vec3 direction, float maxDistance,
             float& distance, glm::vec3& normal);

// Closest points between two segments.
void ClosestSegmentPoints(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2, glm::vec3& c1,
                          glm::vec3& c2);
glm::vec3 ClosestPointOnBox(const Obb& box, glm::vec3 point);

}  // namespace zorrel::physics
