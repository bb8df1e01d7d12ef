/*
 * Enabled virtual cameras put themselves in a list kept by the current host, and each brain update
 * picks one from it, starts or advances a blend, and writes the resulting pose to the brain's own
 * transform and camera. A shot's pose is worked out afresh from its targets on request, so a blend
 * runs from a frozen start towards an end that may still move. Ties on priority are settled by
 * sequence numbers from a counter in the same list.
 */
#include "platform/render/VirtualCamera.h"
#include "platform/render/RenderComponents.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/render/Camera.h"

namespace zorrel::render {

namespace {
// The components are known to documents whenever this library is part of the program.
[[maybe_unused]] const bool kComponentsRegistered = (RegisterRenderComponents(), true);
}  // namespace
namespace {

// The pointers are not owned: OnEnable adds a camera, and OnDisable has to take it out before it
// goes away.
struct VirtualCameraList {
  std::vector<VirtualCamera*> cameras;
  std::uint64_t nextSequence = 0;
};
VirtualCameraList& List() {
  return engine::Host::Current().Get<VirtualCameraList>();
}

// EaseInOut starts and ends slowly: 0.25 gives about 0.156 and 0.5 gives 0.5. The clamp keeps a
// late frame from overshooting the end pose.
float Ease(BlendStyle style, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (style == BlendStyle::EaseInOut)
    return t * t * (3 - 2 * t);
  return t;
}

}  // namespace

// priority is a plain field, so a change is noticed only when this is read; the fields written
// here are mutable for that reason.
std::uint64_t VirtualCamera::activationSequence() const {
  if (priority != seenPriority_) {
    seenPriority_ = priority;
    sequence_ = ++List().nextSequence;
  }
  return sequence_;
}

CameraPose VirtualCamera::State() const {
  CameraPose pose;
  const engine::Transform* target = follow.Get();
  pose.position = target != nullptr ? target->position() + followOffset : transform().position();
  if (const engine::Transform* look = lookAt.Get()) {
    // Aimed from the pose's own position, so the follow offset is already counted.
    pose.rotation = engine::LookRotation(look->position() - pose.position);
  } else {
    pose.rotation = transform().rotation();
  }
  pose.fieldOfView = fieldOfView;
  return pose;
}

// During a blend the incoming shot is the live one; the shot being left no longer is.
bool VirtualCamera::IsLive() const {
  for (const Camera* camera : Camera::allCameras()) {
    if (const auto* brain = camera->GetComponent<CameraBrain>();
        brain != nullptr && brain->isActiveAndEnabled() && brain->ActiveVirtualCamera() == this) {
      return true;
    }
  }
  return false;
}

void VirtualCamera::OnEnable() {
  auto& list = List();
  seenPriority_ = priority;
  sequence_ = ++list.nextSequence;
  list.cameras.push_back(this);
}

void VirtualCamera::OnDisable() {
  if (auto* list = engine::Host::Current().TryGet<VirtualCameraList>()) {
    std::erase(list->cameras, this);
  }
}

VirtualCamera* CameraBrain::HighestPriority() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : List().cameras) {
    // Read even for a camera that cannot win, so that a changed priority gets its new number in
    // this pass.
    const std::uint64_t sequence = camera->activationSequence();  // notes priority changes
    if (best == nullptr || camera->priority > best->priority ||
        (camera->priority == best->priority && sequence > best->activationSequence())) {
      best = camera;
    }
  }
  return best;
}

void CameraBrain::OnEnable() {
  // A brain that starts (again) cuts to its first shot.
  live_ = nullptr;
  blend_.reset();
}

CameraPose CameraBrain::CurrentPose() const {
  CameraPose pose{transform().position(), transform().rotation(), 60};
  if (const auto* camera = GetComponent<Camera>())
    pose.fieldOfView = camera->fieldOfView;
  return pose;
}

void CameraBrain::Apply(const CameraPose& pose) {
  transform().SetPositionAndRotation(pose.position, pose.rotation);
  if (auto* camera = GetComponent<Camera>())
    camera->fieldOfView = pose.fieldOfView;
}

void CameraBrain::ManualUpdate(float dt) {
  VirtualCamera* best = HighestPriority();
  if (best != live_.Get()) {
    // Asking for a positive blend time also keeps the division by duration below from meeting 0.
    const bool blend = live_.Get() != nullptr && best != nullptr && defaultBlendTime > 0 &&
                       defaultBlendStyle != BlendStyle::Cut;
    if (blend) {
      // The start is where the brain stands now, so a blend that interrupts another goes on from
      // the picture reached so far. Its time begins at 0, so this update still shows the old pose.
      blend_ = CameraBlend{.from = live_,
                           .to = best,
                           .fromPose = CurrentPose(),
                           .duration = defaultBlendTime,
                           .style = defaultBlendStyle};
    } else {
      blend_.reset();
    }
    live_ = best;
  } else if (blend_) {
    blend_->timeInBlend += dt;
    if (blend_->IsComplete())
      blend_.reset();
  }
  // Shots with a target stand where they look from, so their transforms can be read.
  for (VirtualCamera* camera : List().cameras) {
    if (camera->follow.Get() != nullptr || camera->lookAt.Get() != nullptr) {
      const CameraPose pose = camera->State();
      camera->transform().SetPositionAndRotation(pose.position, pose.rotation);
    }
  }
  if (best == nullptr)
    return;
  CameraPose target = best->State();
  if (blend_) {
    const float t = Ease(blend_->style, blend_->timeInBlend / blend_->duration);
    target.position = glm::mix(blend_->fromPose.position, target.position, t);
    target.rotation = glm::slerp(blend_->fromPose.rotation, target.rotation, t);
    target.fieldOfView =
        blend_->fromPose.fieldOfView + (target.fieldOfView - blend_->fromPose.fieldOfView) * t;
  }
  Apply(target);
}

void CameraBrain::LateUpdate() {
  const auto& time = engine::Host::Current().time();
  ManualUpdate(ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
}

}  // namespace zorrel::render
