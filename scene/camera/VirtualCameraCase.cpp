/*
 * Places a shot's camera from its table row and shakes it through a chain of three tweens: fade
 * in, hold, fade out. Each stage stores itself in the same shared slot, so a new shake can kill
 * whichever stage is running.
 */
#include "scene/camera/VirtualCameraCase.h"

#include <glm/gtc/quaternion.hpp>

#include "core/tween/Tween.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "scene/blueprint/CameraRecord.h"

namespace zorrel::scene {

void VirtualCameraCase::Initialise(const CameraRecord& cameraRecord) {
  render::VirtualCamera* camera = VirtualCamera();
  if (camera == nullptr)
    return;
  engine::Transform& transform = camera->transform();
  transform.SetPosition({cameraRecord.PositionX, cameraRecord.PositionY, cameraRecord.PositionZ});
  // The row holds Euler angles in degrees, while the quaternion is built from radians.
  transform.SetRotation(glm::quat(glm::radians(
      glm::vec3(cameraRecord.RotationX, cameraRecord.RotationY, cameraRecord.RotationZ))));
  camera->fieldOfView = cameraRecord.LensFOV;
  camera->followOffset = {cameraRecord.FollowOffsetX, cameraRecord.FollowOffsetY,
                          cameraRecord.FollowOffsetZ};
}

void VirtualCameraCase::Shake(float fadeInTime, float fadeOutTime, float duration, float gain) {
  core::TweenCasePtr& running = *shakeTweenCase;
  if (running && !running->isCompleted)
    running->Kill();
  // Emptied before the camera check, so a case without a camera holds no old shake.
  running = nullptr;
  render::VirtualCamera* camera = VirtualCamera();
  if (camera == nullptr)
    return;
  // The steps die with the camera and reach the case's state through a shared slot, so none of
  // them touches a case that went away with its rig.
  const CancellationToken lifetime = camera->Lifetime();
  const engine::Ref<render::VirtualCamera> target(camera);
  const std::shared_ptr<core::TweenCasePtr> slot = shakeTweenCase;
  auto setGain = [target](float value) {
    if (render::VirtualCamera* shaken = target.Get())
      shaken->noise.amplitudeGain = value;
  };
  auto fadeOut = [slot, setGain, lifetime, fadeOutTime, gain] {
    *slot = core::Tween::DoFloat(gain, 0, fadeOutTime, setGain)->SetLifetime(lifetime);
  };
  auto hold = [slot, lifetime, duration, fadeOut] {
    if (core::TweenCasePtr wait = core::Tween::DelayedCall(duration, fadeOut))
      *slot = wait->SetLifetime(lifetime);
  };
  // The first stage starts the chain; hold and fadeOut follow as each one ends. Shake(0.2, 0.5, 1,
  // 2) raises the gain to 2 by 0.2 s, holds it until 1.2 s and is back at 0 by 1.7 s.
  running = core::Tween::DoFloat(0, gain, fadeInTime, setGain)->SetLifetime(lifetime);
  running->OnComplete(hold);
}

}  // namespace zorrel::scene
