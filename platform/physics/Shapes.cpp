/*
 * Answers contact questions about segments with a radius and oriented boxes: whether two shapes
 * touch, which push parts them, and where a ray first lands. Box work is mostly done by turning
 * points into the box's own frame, where the closest point is a plain clamp, and turning the
 * result back. Penetration picks a routine by the pair of kinds, and Overlap falls back on it
 * after a cheap check for mixed pairs. Rounded shapes reduce to closest points between segments,
 * and the ray march reuses that with a segment of zero length. The functions keep no state, and
 * Penetration and Raycast write their outputs only when they return true.
 */
#include "platform/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace zorrel::physics {
namespace {

glm::vec3 Axis(const Obb& box, int i) {
  glm::vec3 unit(0);
  unit[i] = 1;
  return box.rotation * unit;
}

// A point in the box's own frame, where the box spans -half to half on each axis.
glm::vec3 InBoxFrame(const Obb& box, glm::vec3 point) {
  // The inverse rotation undoes the box's turn, so the offset from the center has to be taken
  // first. It keeps lengths, so distances measured in this frame are world distances.
  return glm::inverse(box.rotation) * (point - box.center);
}

// How far a point given in the box's frame lies outside the box (0 inside it).
float OutsideBox(const Obb& box, glm::vec3 local) {
  return glm::length(local - glm::clamp(local, -box.half, box.half));
}

// The point of segment p-q closest to the box (distance along the segment is convex, so a
// golden-section search is exact enough for contact tests). Worked in the box's own frame, where
// the closest point of the box is a clamp.
glm::vec3 ClosestSegmentPointToBox(const Obb& box, glm::vec3 p, glm::vec3 q, glm::vec3& onBox) {
  const glm::quat toLocal = glm::inverse(box.rotation);
  const glm::vec3 lp = toLocal * (p - box.center);
  const glm::vec3 lq = toLocal * (q - box.center);
  auto along = [&](float t) { return lp + (lq - lp) * t; };
  auto distance = [&](float t) { return OutsideBox(box, along(t)); };
  float t = 0;
  // A sphere has both ends equal, so there is nothing to search and t stays 0.
  if (lp != lq) {
    float lo = 0, hi = 1;
    const float ratio = 0.6180339887f;
    float x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
    float f1 = distance(x1), f2 = distance(x2);
    // Each round keeps about 0.618 of the interval, so 1e-5 is reached after some 24 rounds; the
    // count of 40 only bounds the loop.
    for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
      if (f1 <= f2) {
        // The minimum lies in lo..x2. The golden ratio makes the old x1 fall where the new x2
        // belongs, so one new distance is enough per round.
        hi = x2;
        x2 = x1;
        f2 = f1;
        x1 = hi - ratio * (hi - lo);
        f1 = distance(x1);
      } else {
        lo = x1;
        x1 = x2;
        f1 = f2;
        x2 = lo + ratio * (hi - lo);
        f2 = distance(x2);
      }
    }
    t = (lo + hi) * 0.5f;
    // The search only approaches the ends and would stop slightly short of them, so both are
    // compared outright. On a tie the start p wins.
    if (distance(0) <= distance(t))
      t = 0;
    if (distance(1) < distance(t))
      t = 1;
  }
  // For a point inside the box the clamp changes nothing, so onBox equals the segment point and
  // their difference gives no direction; Penetration handles that case apart.
  onBox = box.center + box.rotation * glm::clamp(along(t), -box.half, box.half);
  return p + (q - p) * t;
}

// How far a point lies outside the box (0 inside it).
float DistanceToBox(const Obb& box, glm::vec3 point) {
  return OutsideBox(box, InBoxFrame(box, point));
}

bool InsideBox(const Obb& box, glm::vec3 point) {
  const glm::vec3 local = InBoxFrame(box, point);
  return std::abs(local.x) <= box.half.x && std::abs(local.y) <= box.half.y &&
         std::abs(local.z) <= box.half.z;
}

// Separating-axis test of two boxes; on overlap gives the axis of least overlap, pointing from b to
// a.
bool BoxBox(const Obb& a, const Obb& b, glm::vec3& direction, float& depth) {
  // Three face axes of each box and up to nine cross products of their edges. The order matters:
  // the radius sums below read a's axes at 0 to 2 and b's at 3 to 5.
  glm::vec3 axes[15];
  int n = 0;
  for (int i = 0; i < 3; ++i)
    axes[n++] = Axis(a, i);
  for (int i = 0; i < 3; ++i)
    axes[n++] = Axis(b, i);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const glm::vec3 c = glm::cross(axes[i], axes[3 + j]);
      // Parallel edges give a cross product near zero, which cannot be normalized; the face axes
      // already cover that case.
      if (glm::dot(c, c) > 1e-8f)
        axes[n++] = glm::normalize(c);
    }
  }
  const glm::vec3 d = a.center - b.center;
  float best = std::numeric_limits<float>::max();
  glm::vec3 bestAxis(0, 1, 0);
  for (int k = 0; k < n; ++k) {
    const glm::vec3 axis = axes[k];
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += a.half[i] * std::abs(glm::dot(axes[i], axis));
      rb += b.half[i] * std::abs(glm::dot(axes[3 + i], axis));
    }
    const float dist = glm::dot(d, axis);
    // The half-widths projected on the axis, less the distance between centers. Two unit cubes
    // with centers 0.8 apart along x give 0.5 + 0.5 - 0.8 = 0.2. Exactly 0 is touching and still
    // counts as overlap.
    const float overlap = ra + rb - std::abs(dist);
    if (overlap < 0)
      return false;
    if (overlap < best) {
      best = overlap;
      // d runs from b to a, so a negative projection means the axis points the wrong way and is
      // flipped.
      bestAxis = dist < 0 ? -axis : axis;
    }
  }
  direction = bestAxis;
  depth = best;
  return true;
}

}  // namespace

Aabb WorldShape::Bounds() const {
  if (kind == Kind::Rounded) {
    const glm::vec3 r(rounded.radius);
    return {glm::min(rounded.a, rounded.b) - r, glm::max(rounded.a, rounded.b) + r};
  }
  // Each box axis adds the absolute value of its world components times its half size. A box of
  // half size 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
  glm::vec3 extent(0);
  for (int i = 0; i < 3; ++i)
    extent += glm::abs(Axis(box, i)) * box.half[i];
  return {box.center - extent, box.center + extent};
}

// A point already inside the box comes back as itself, not moved to a face.
glm::vec3 ClosestPointOnBox(const Obb& box, glm::vec3 point) {
  const glm::vec3 local = InBoxFrame(box, point);
  const glm::vec3 clamped = glm::clamp(local, -box.half, box.half);
  return box.center + box.rotation * clamped;
}

void ClosestSegmentPoints(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2, glm::vec3& c1,
                          glm::vec3& c2) {
  const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  const float eps = 1e-8f;
  // Squared lengths this small mean the segment is a point; these branches keep the divisions by a
  // and e away from zero.
  if (a <= eps && e <= eps) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= eps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= eps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // s is the closest place on the first line, clamped to its segment. For near-parallel
      // segments the denominator vanishes and any s would do, so the start is taken and t follows
      // from it.
      s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // When t leaves the second segment it is pinned to that end and s is solved again for it.
      // For (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), s clamps from 1.5 to 1, t comes out as -0.5 and
      // becomes 0, and the points are (2,0,0) and (3,1,0).
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  if (a.kind != b.kind) {
    // A rounded shape with an end within its radius of the box touches it (an actor standing in
    // a zone's trigger): the search for its closest point is only needed when both ends are clear.
    const bool roundedFirst = a.kind == WorldShape::Kind::Rounded;
    const Rounded& r = roundedFirst ? a.rounded : b.rounded;
    const Obb& box = roundedFirst ? b.box : a.box;
    if (DistanceToBox(box, r.a) <= r.radius || DistanceToBox(box, r.b) <= r.radius)
      return true;
  }
  glm::vec3 direction;
  float distance;
  return Penetration(a, b, direction, distance);
}

bool Penetration(const WorldShape& a, const WorldShape& b, glm::vec3& direction, float& distance) {
  using Kind = WorldShape::Kind;
  if (a.kind == Kind::Rounded && b.kind == Kind::Rounded) {
    glm::vec3 ca, cb;
    ClosestSegmentPoints(a.rounded.a, a.rounded.b, b.rounded.a, b.rounded.b, ca, cb);
    const glm::vec3 d = ca - cb;
    const float len = glm::length(d);
    const float reach = a.rounded.radius + b.rounded.radius;
    if (len > reach)
      return false;
    // Centers that coincide, or segments that cross, give no direction to divide out, so up is
    // used.
    direction = len > 1e-6f ? d / len : glm::vec3(0, 1, 0);
    distance = reach - len;
    return true;
  }
  if (a.kind == Kind::Box && b.kind == Kind::Box)
    return BoxBox(a.box, b.box, direction, distance);

  // The mixed case is worked as the rounded shape leaving the box, whichever argument it came in;
  // the sign is turned at the end.
  const bool roundedFirst = a.kind == Kind::Rounded;
  const Rounded& r = roundedFirst ? a.rounded : b.rounded;
  const Obb& box = roundedFirst ? b.box : a.box;
  glm::vec3 onBox;
  const glm::vec3 onSegment = ClosestSegmentPointToBox(box, r.a, r.b, onBox);
  glm::vec3 fromBox = onSegment - onBox;
  float len = glm::length(fromBox);
  if (len > r.radius)
    return false;
  // The segment point is outside the box. A sphere of radius 0.5 centered 0.8 along x from a unit
  // cube's center is 0.3 from the face, so it moves 0.5 - 0.3 = 0.2.
  if (len > 1e-6f && !InsideBox(box, onSegment)) {
    direction = fromBox / len;
    distance = r.radius - len;
  } else {
    // The segment reaches inside the box: push out along the box face nearest to it.
    const glm::vec3 local = InBoxFrame(box, onSegment);
    int axis = 0;
    float least = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
      const float depth = box.half[i] - std::abs(local[i]);
      if (depth < least) {
        least = depth;
        axis = i;
      }
    }
    glm::vec3 unit(0);
    unit[axis] = local[axis] < 0 ? -1.0f : 1.0f;
    direction = box.rotation * unit;
    // The center must first reach the face and then clear it by the radius. The same sphere
    // centered at 0.3 has 0.2 left to the x face, so it moves 0.2 + 0.5 = 0.7.
    distance = least + r.radius;
  }
  if (!roundedFirst)
    direction = -direction;
  return true;
}

bool Raycast(const WorldShape& shape, glm::vec3 origin, glm::vec3 direction, float maxDistance,
             float& distance, glm::vec3& normal) {
  if (shape.kind == WorldShape::Kind::Box) {
    const glm::quat inv = glm::inverse(shape.box.rotation);
    const glm::vec3 o = inv * (origin - shape.box.center);
    const glm::vec3 d = inv * direction;
    // The ray is cut down to the part lying between each pair of faces. Starting from 0 to
    // maxDistance rejects boxes behind the origin or too far away.
    float tMin = 0, tMax = maxDistance;
    int hitAxis = -1;
    float hitSign = 0;
    for (int i = 0; i < 3; ++i) {
      // A ray parallel to these faces never crosses them: it misses if it starts outside them,
      // otherwise they set no limit.
      if (std::abs(d[i]) < 1e-8f) {
        if (std::abs(o[i]) > shape.box.half[i])
          return false;
        continue;
      }
      float t1 = (-shape.box.half[i] - o[i]) / d[i];
      float t2 = (shape.box.half[i] - o[i]) / d[i];
      float sign = -1;
      // The ray travels towards negative i, so it enters by the positive face. From 3 with
      // direction -1 and half size 0.5, the crossings 3.5 and 2.5 are swapped and the normal
      // points to +i.
      if (t1 > t2) {
        std::swap(t1, t2);
        sign = 1;
      }
      if (t1 > tMin) {
        tMin = t1;
        hitAxis = i;
        hitSign = sign;
      }
      tMax = std::min(tMax, t2);
      if (tMin > tMax)
        return false;
    }
    distance = tMin;
    glm::vec3 n(0);
    if (hitAxis >= 0)
      n[hitAxis] = hitSign;
    // No entering face was found because the ray starts within the box: the distance is 0 and the
    // normal faces back along the ray.
    normal = hitAxis >= 0 ? shape.box.rotation * n : -direction;
    return true;
  }
  // Rounded: march the exact distance (sphere tracing converges fast on convex shapes).
  const Rounded& r = shape.rounded;
  float t = 0;
  for (int i = 0; i < 64 && t <= maxDistance; ++i) {
    const glm::vec3 p = origin + direction * t;
    glm::vec3 cs, cp;
    ClosestSegmentPoints(r.a, r.b, p, p, cs, cp);
    const float d = glm::length(p - cs) - r.radius;
    // A start inside the shape gives a negative d and so hits at distance 0.
    if (d < 1e-4f) {
      distance = t;
      normal = glm::length(p - cs) > 1e-6f ? glm::normalize(p - cs) : -direction;
      return true;
    }
    // No surface is nearer than d, so a step of d along the unit direction cannot jump over the
    // shape.
    t += d;
  }
  return false;
}

}  // namespace zorrel::physics
