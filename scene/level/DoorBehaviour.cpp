/*
 * Counts who stands in the trigger and swings both doors to match. Enter and exit events update
 * the player flag and the worker list, then ask for a move; a request made during a move is
 * dropped. OnMoveEnded makes up for that by comparing the doors with IsWanted again and starting
 * the opposite move if they disagree.
 */
#include "scene/level/DoorBehaviour.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "core/tween/TweenExtensions.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Colliders.h"
#include "world/hub/HumanObjectBrain.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<DoorBehaviour>(), true);

glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

bool IsWorker(const engine::GameObject& object) {
  return object.CompareTag("Visitor") || object.CompareTag("Nurse");
}
}  // namespace

// Workers destroyed while inside are dropped first, or their dead references would hold the doors
// open.
bool DoorBehaviour::IsWanted() {
  std::erase_if(activeShippers_, [](const auto& shipper) { return shipper.Get() == nullptr; });
  return isPlayerActive_ || !activeShippers_.empty();
}

void DoorBehaviour::Open() {
  if (isMoving_ || isOpened_)
    return;
  Move(leftDoorAngle, rightDoorAngle, openTime, openEasing, true);
}

void DoorBehaviour::Close() {
  if (isMoving_ || !isOpened_)
    return;
  Move(0, 0, closeTime, closeEasing, false);
}

// Only the right door's tween reports the end of the move; without a right door the move counts as
// ended at once.
void DoorBehaviour::Move(float leftAngle, float rightAngle, float duration, core::Ease::Type easing,
                         bool opened) {
  isMoving_ = true;
  // Turned as rotations, not angle by angle: a door read back at 262 degrees would close the
  // long way round.
  if (leftDoorTransform != nullptr)
    core::TweenExtensions::DOLocalRotate(*leftDoorTransform, Yaw(leftAngle), duration)
        ->SetEasing(easing);
  if (rightDoorTransform == nullptr) {
    OnMoveEnded(opened);
    return;
  }
  // The tween may outlast the component, so its callback holds a Ref and not a plain pointer.
  engine::Ref<DoorBehaviour> self = this;
  core::TweenExtensions::DOLocalRotate(*rightDoorTransform, Yaw(rightAngle), duration)
      ->SetEasing(easing)
      ->OnComplete([self, opened] {
        if (DoorBehaviour* door = self.Get())
          door->OnMoveEnded(opened);
      });
}

// Both flags are set before the check, as Open and Close test them. If the player leaves 0.1 s
// into a 0.3 s opening, Close is ignored then, and the doors close from here once open.
void DoorBehaviour::OnMoveEnded(bool opened) {
  isOpened_ = opened;
  isMoving_ = false;
  // What changed during the move is not lost: the doors go on to what their occupants call for.
  const bool wanted = IsWanted();
  if (wanted && !isOpened_) {
    Open();
  } else if (!wanted && isOpened_) {
    Close();
  }
}

void DoorBehaviour::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (object.CompareTag("Player")) {
    isPlayerActive_ = true;
    Open();
    return;
  }
  if (!IsWorker(object))
    return;
  auto* brain = object.GetComponent<world::HumanObjectBrain>();
  if (brain == nullptr)
    return;
  // A worker is listed once however often it enters, so a single exit removes it.
  if (std::any_of(activeShippers_.begin(), activeShippers_.end(),
                  [brain](const auto& known) { return known.Get() == brain; }))
    return;
  activeShippers_.push_back(brain);
  Open();
}

void DoorBehaviour::OnTriggerExit(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (object.CompareTag("Player")) {
    isPlayerActive_ = false;
  } else if (IsWorker(object)) {
    auto* brain = object.GetComponent<world::HumanObjectBrain>();
    if (brain == nullptr)
      return;
    const std::size_t before = activeShippers_.size();
    std::erase_if(activeShippers_, [brain](const auto& known) { return known.Get() == brain; });
    // A worker that was not listed changes nothing, so the doors are left alone.
    if (activeShippers_.size() == before)
      return;
  } else {
    return;
  }
  if (!IsWanted())
    Close();
}

}  // namespace zorrel::scene
