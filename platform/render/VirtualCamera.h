// Virtual cameras and the brain that follows them. A virtual camera describes a shot: whom it
// follows (at a fixed offset) and looks at, its lens, its priority and how much it shakes. The
// brain on the main camera puts the highest-priority live virtual camera on screen each late
// update (on a tie, the one that became live or changed priority last) and blends to it from
// the previous shot over its blend time, which anyone can read while it runs.
#pragma once

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace zorrel::render {

struct CameraPose {
  glm::vec3 position{0, 0, 0};
  glm::quat rotation{1, 0, 0, 0};
  float fieldOfView = 60;
};

struct NoiseSettings {
  float amplitudeGain = 0;
  float frequencyGain = 1;
};

class VirtualCamera : public engine::Component {
 public:
  engine::Ref<engine::Transform> follow;
  engine::Ref<engine::Transform> lookAt;
  // World-space offset from the follow target (the fixed-offset follow of a shot).
  glm::vec3 followOffset{0, 0, -10};
  float fieldOfView = 60;
  NoiseSettings noise;
  // The highest among the live shots is shown.
  int priority = 10;
  // Where the shot puts the camera now: at the follow target plus the offset (or where the
  // virtual camera stands), turned to the look-at target (or as the virtual camera is turned).
  CameraPose State() const;
  // Whether a brain shows this shot (or blends to it).
  bool IsLive() const;
  // Rises each time the shot becomes live or its priority changes: ties go to the latest.
  std::uint64_t activationSequence() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  mutable int seenPriority_ = 10;
  mutable std::uint64_t sequence_ = 0;
};

enum class BlendStyle { Cut, EaseInOut, Linear };

struct CameraBlend {
  engine::Ref<VirtualCamera> from;  // may be gone; the blend starts from `fromPose`
  engine::Ref<VirtualCamera> to;
  CameraPose fromPose;
  float duration = 0;
  float timeInBlend = 0;
  BlendStyle style = BlendStyle::EaseInOut;
  bool IsComplete() const { return timeInBlend >= duration; }
};

class CameraBrain : public engine::Component {
 public:
  // After every component has moved its targets for the frame.
  static constexpr int kExecutionOrder = 10000;

  float defaultBlendTime = 2;
  BlendStyle defaultBlendStyle = BlendStyle::EaseInOut;
  bool ignoreTimeScale = false;

  VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
  // The blend in progress, or null.
  const CameraBlend* ActiveBlend() const { return blend_ ? &*blend_ : nullptr; }
  bool IsBlending() const { return blend_.has_value(); }
  // The highest-priority live virtual camera now (what the next update will show).
  static VirtualCamera* HighestPriority();

  // Picks the shot, advances the blend by `dt` and moves the camera.
  void ManualUpdate(float dt);
  void LateUpdate() override;
  void OnEnable() override;

 private:
  CameraPose CurrentPose() const;
  void Apply(const CameraPose& pose);

  engine::Ref<VirtualCamera> live_;
  std::optional<CameraBlend> blend_;
};

}  // namespace zorrel::render
