/*
 * Checks overlap, penetration and raycast queries on spheres, capsules and boxes directly, without
 * a world or a host. Small builders make the shapes, and the expected results follow from geometry
 * that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Shapes.h"

namespace zorrel::physics {
namespace {

// A sphere is a capsule whose two ends coincide. The kind is left at its default, which has to be
// the rounded one for this and for Capsule.
WorldShape Sphere(glm::vec3 c, float r) {
  WorldShape s;
  s.rounded = {c, c, r};
  return s;
}
// Half extents of {1, 1, 1} make a cube with sides of 2. The yaw turns it about the y axis; at 45
// degrees that cube reaches 1.414 along x instead of 1.
WorldShape Box(glm::vec3 c, glm::vec3 half, float yawDegrees = 0) {
  WorldShape s;
  s.kind = WorldShape::Kind::Box;
  s.box = {c, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)), half};
  return s;
}
WorldShape Capsule(glm::vec3 a, glm::vec3 b, float r) {
  WorldShape s;
  s.rounded = {a, b, r};
  return s;
}

TEST(Shapes, OverlapTable) {
  struct Case {
    const char* name;
    WorldShape a, b;
    bool overlap;
  } cases[] = {
      {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({1.9f, 0, 0}, 1), true},
      {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.1f, 0, 0}, 1), false},
      {"sphere by a box face", Sphere({1.4f, 0, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), true},
      {"sphere off a box corner", Sphere({1.5f, 1.5f, 0}, 0.6f), Box({0, 0, 0}, {1, 1, 1}), false},
      {"sphere inside a box", Sphere({0.2f, 0, 0}, 0.1f), Box({0, 0, 0}, {1, 1, 1}), true},
      {"turned box reaches a sphere", Sphere({1.5f, 0, 0}, 0.2f), Box({0, 0, 0}, {1, 1, 1}, 45),
       true},
      {"capsule along a sphere", Capsule({-3, 0, 0}, {3, 0, 0}, 0.5f), Sphere({2, 0.9f, 0}, 0.5f),
       true},
      {"capsule through a box", Capsule({0, -5, 0}, {0, 5, 0}, 0.1f), Box({0, 0, 0}, {1, 1, 1}),
       true},
      {"capsule standing in a turned box", Capsule({3, 0.3f, 0}, {3, 1.7f, 0}, 0.3f),
       Box({0, 1, 0}, {4, 1, 4}, 30), true},
      {"capsule end within its radius of a turned box", Capsule({1.6f, 0, 0}, {3, 0, 0}, 0.25f),
       Box({0, 0, 0}, {1, 1, 1}, 45), true},
      {"capsule beside a turned box, ends and middle clear",
       Capsule({1.2f, -2, 1.2f}, {1.2f, 2, 1.2f}, 0.2f), Box({0, 0, 0}, {1, 1, 1}, 45), false},
      {"boxes apart on the turned axis", Box({0, 0, 0}, {1, 1, 1}, 45),
       Box({2.5f, 0, 0}, {1, 1, 1}), false},
      {"boxes overlapping", Box({0, 0, 0}, {1, 1, 1}), Box({1.5f, 0, 0}, {1, 1, 1}), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.name;
    // The answer must not depend on the order, also where the two shapes are of different kinds.
    EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

TEST(Shapes, PenetrationPushesTheFirstShapeOut) {
  glm::vec3 direction;
  float distance;
  // The sphere starts at x = 0.5 and the box ends at 1, so moving the sphere by 0.5 along +x parts
  // them.
  ASSERT_TRUE(Penetration(Sphere({1.5f, 0, 0}, 1), Box({0, 0, 0}, {1, 1, 1}), direction, distance));
  EXPECT_NEAR(direction.x, 1, 1e-4);
  EXPECT_NEAR(distance, 0.5f, 1e-3);
  // The direction belongs to the first argument: with the pair swapped, the box is the one to
  // move, along -x.
  ASSERT_TRUE(Penetration(Box({0, 0, 0}, {1, 1, 1}), Sphere({1.5f, 0, 0}, 1), direction, distance));
  EXPECT_NEAR(direction.x, -1, 1e-4);
}

TEST(Shapes, RaycastHitsTheNearSide) {
  float distance;
  glm::vec3 normal;
  ASSERT_TRUE(Raycast(Box({5, 0, 0}, {1, 1, 1}), {0, 0, 0}, {1, 0, 0}, 100, distance, normal));
  EXPECT_NEAR(distance, 4, 1e-4);
  EXPECT_NEAR(normal.x, -1, 1e-4);
  ASSERT_TRUE(Raycast(Sphere({5, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, 100, distance, normal));
  EXPECT_NEAR(distance, 4, 1e-3);
  // The near side lies at 4, beyond the greatest distance of 3.
  EXPECT_FALSE(Raycast(Sphere({5, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, 3, distance, normal));
}

}  // namespace
}  // namespace zorrel::physics
