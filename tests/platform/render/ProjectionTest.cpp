/*
 * Checks that Projection maps world points to pixels and back, for perspective and orthographic
 * lenses. One case uses a turned camera and a round trip, the other simple numbers that can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/Projection.h"

namespace zorrel::render {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST(Projection, PointsRoundTripThroughTheScreenForBothLenses) {
  for (bool orthographic : {false, true}) {
    Projection p;
    p.position = {3, 10, -8};
    p.rotation = glm::angleAxis(glm::radians(40.0f), glm::vec3(1, 0, 0)) *
                 glm::angleAxis(glm::radians(-20.0f), glm::vec3(0, 1, 0));
    p.lens.orthographic = orthographic;
    p.pixelSize = {1080, 1920};
    const glm::vec3 world{1, 2, 5};
    const glm::vec3 screen = p.WorldToScreenPoint(world);
    // The way back works because the z of a screen point carries its depth.
    ExpectNear(p.ScreenToWorldPoint(screen), world);
    const Ray ray = p.ScreenPointToRay({screen.x, screen.y});
    const glm::vec3 toPoint = world - ray.origin;
    // The cross product of two unit vectors has the sine of their angle as its length, so 0 means
    // the ray runs through the point.
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(toPoint), ray.direction)), 0, 1e-4);
  }
}

TEST(Projection, CentreAndEdgesOfTheView) {
  Projection p;
  p.pixelSize = {1000, 500};
  p.lens.fieldOfView = 90;  // tan(45) = 1: at distance 10 the view is 20 high, 40 wide
  ExpectNear(p.WorldToScreenPoint({0, 0, 10}), {500, 250, 10});
  // Half the view is 20 wide and 10 high here, so this is the top right corner: y grows upwards.
  ExpectNear(p.WorldToScreenPoint({20, 10, 10}), {1000, 500, 10});
  p.lens.orthographic = true;
  p.lens.orthographicSize = 5;
  // The orthographic size is half the height. At aspect 2 the half width is 10, which puts this
  // point in the bottom left corner at any depth.
  ExpectNear(p.WorldToScreenPoint({-10, -5, 3}), {0, 0, 3});
}

}  // namespace
}  // namespace zorrel::render
