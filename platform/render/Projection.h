// The projection of a camera: from a pose and a lens to screen pixels and back. Left-handed, as
// the engine's transforms are: x right, y up, z forward; screen origin bottom left, the z of a
// screen point is its distance in front of the camera.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace zorrel::render {

struct Ray {
  glm::vec3 origin{0, 0, 0};
  glm::vec3 direction{0, 0, 1};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Lens {
  float fieldOfView = 60;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
};

struct Projection {
  glm::vec3 position{0, 0, 0};
  glm::quat rotation{1, 0, 0, 0};
  Lens lens;
  glm::vec2 pixelSize{1920, 1080};  // width, height of what the camera draws into

  float aspect() const { return pixelSize.y > 0 ? pixelSize.x / pixelSize.y : 1.0f; }
  glm::vec3 forward() const { return rotation * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation * glm::vec3(0, 1, 0); }

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;
};

}  // namespace zorrel::render
