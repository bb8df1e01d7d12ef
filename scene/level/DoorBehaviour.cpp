#include "scene/level/DoorBehaviour.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Colliders.h"
#include "platform/tween/Tween.h"
#include "world/hub/HumanObjectBrain.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global()
         .Register<DoorBehaviour>("DoorBehaviour")
         .Field("leftDoorTransform", &DoorBehaviour::leftDoorTransform)
         .Field("rightDoorTransform", &DoorBehaviour::rightDoorTransform)
         .Field("leftDoorAngle", &DoorBehaviour::leftDoorAngle)
         .Field("rightDoorAngle", &DoorBehaviour::rightDoorAngle)
         .Field("openTime", &DoorBehaviour::openTime)
         .Field("closeTime", &DoorBehaviour::closeTime),
     true);

bool IsWorker(const engine::GameObject& object) {
  return object.CompareTag("Visitor") || object.CompareTag("Nurse");
}
}  // namespace

bool DoorBehaviour::IsWanted() {
  std::erase_if(activeShippers_, [](const auto& shipper) { return shipper.Get() == nullptr; });
  return isPlayerActive_ || !activeShippers_.empty();
}

void DoorBehaviour::Open() {
  if (isMoving_ || isOpened_)
    return;
  Move(leftDoorAngle, rightDoorAngle, openTime, true);
}

void DoorBehaviour::Close() {
  if (isMoving_ || !isOpened_)
    return;
  Move(0, 0, closeTime, false);
}

void DoorBehaviour::Move(float leftAngle, float rightAngle, float duration, bool opened) {
  isMoving_ = true;
  if (leftDoorTransform != nullptr)
    tween::DOLocalRotate(*leftDoorTransform, glm::vec3(0, leftAngle, 0), duration);
  if (rightDoorTransform == nullptr) {
    OnMoveEnded(opened);
    return;
  }
  engine::Ref<DoorBehaviour> self = this;
  tween::DOLocalRotate(*rightDoorTransform, glm::vec3(0, rightAngle, 0), duration)
      .OnComplete([self, opened] {
        if (DoorBehaviour* door = self.Get())
          door->OnMoveEnded(opened);
      });
}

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
    if (activeShippers_.size() == before)
      return;
  } else {
    return;
  }
  if (!IsWanted())
    Close();
}

}  // namespace zorrel::scene
