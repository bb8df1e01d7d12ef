#include "platform/render/Projection.h"

#include <cmath>

namespace zorrel::render {
namespace {

// Half the view's extent at one unit in front (perspective) or in world units (orthographic).
glm::vec2 HalfExtent(const Projection& p) {
  if (p.lens.orthographic)
    return {p.lens.orthographicSize * p.aspect(), p.lens.orthographicSize};
  const float h = std::tan(glm::radians(p.lens.fieldOfView) * 0.5f);
  return {h * p.aspect(), h};
}

// A screen point as -1..1 across the view.
glm::vec2 ToNdc(const Projection& p, glm::vec2 screen) {
  return screen / p.pixelSize * 2.0f - 1.0f;
}

}  // namespace

glm::vec3 Projection::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec3 view = glm::inverse(rotation) * (world - position);
  const glm::vec2 half = HalfExtent(*this);
  glm::vec2 ndc;
  if (lens.orthographic) {
    ndc = glm::vec2(view.x, view.y) / half;
  } else {
    // A point behind the camera keeps the side it is on (mirrored through the eye), as engines
    // answer; callers that care pull it in front first.
    const float z = std::fabs(view.z) < 1e-6f ? 1e-6f : view.z;
    ndc = glm::vec2(view.x, view.y) / (half * z);
  }
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Projection::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 viewport = WorldToViewportPoint(world);
  return {viewport.x * pixelSize.x, viewport.y * pixelSize.y, viewport.z};
}

glm::vec3 Projection::ScreenToWorldPoint(const glm::vec3& screen) const {
  const glm::vec2 ndc = ToNdc(*this, glm::vec2(screen));
  const glm::vec2 half = HalfExtent(*this);
  glm::vec3 view;
  if (lens.orthographic) {
    view = {ndc.x * half.x, ndc.y * half.y, screen.z};
  } else {
    view = {ndc.x * half.x * screen.z, ndc.y * half.y * screen.z, screen.z};
  }
  return position + rotation * view;
}

Ray Projection::ScreenPointToRay(const glm::vec2& screen) const {
  const glm::vec2 ndc = ToNdc(*this, screen);
  const glm::vec2 half = HalfExtent(*this);
  if (lens.orthographic) {
    const glm::vec3 origin =
        position + rotation * glm::vec3(ndc.x * half.x, ndc.y * half.y, lens.nearClipPlane);
    return {origin, forward()};
  }
  const glm::vec3 direction =
      glm::normalize(rotation * glm::vec3(ndc.x * half.x, ndc.y * half.y, 1));
  return {position + direction * (lens.nearClipPlane / glm::dot(direction, forward())), direction};
}

}  // namespace zorrel::render
