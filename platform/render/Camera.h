// A camera on an object: its lens, what it draws into (the screen or a render texture) and, for
// a base camera, the overlay cameras stacked on it. The main camera is the first enabled camera
// tagged "MainCamera". Projections use the object's world pose.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Projection.h"
#include "platform/render/Texture.h"

namespace zorrel::render {

enum class CameraRenderType { Base, Overlay };

class Camera : public engine::Component {
 public:
  float fieldOfView = 60;
  bool orthographic = false;
  float orthographicSize = 5;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  int cullingMask = -1;
  CameraRenderType renderType = CameraRenderType::Base;
  // Draws into this texture instead of the screen.
  std::shared_ptr<RenderTexture> targetTexture;
  // Overlay cameras drawn after this base camera, in order.
  std::vector<engine::Ref<Camera>> cameraStack;

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // Every enabled camera, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  Projection projection() const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  // Frames drawn so far (render textures count them too).
  long renderedFrames() const { return renderedFrames_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  long renderedFrames_ = 0;
};

}  // namespace zorrel::render
