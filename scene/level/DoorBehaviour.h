// Animated double doors that open while the player, a visitor or a nurse stands in their trigger
// and close once the last of them has left.
#pragma once

#include <vector>

#include "core/tween/Ease.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::world {
class HumanObjectBrain;
}

namespace zorrel::scene {

class DoorBehaviour : public engine::Component {
 public:
  // Configured in the level scene.
  engine::Transform* leftDoorTransform = nullptr;
  engine::Transform* rightDoorTransform = nullptr;
  float leftDoorAngle = 98;
  float rightDoorAngle = -98;
  float openTime = 0.3f;
  core::Ease::Type openEasing = core::Ease::Type::Linear;
  float closeTime = 0.3f;
  core::Ease::Type closeEasing = core::Ease::Type::Linear;

  bool IsOpened() const { return isOpened_; }
  bool IsMoving() const { return isMoving_; }
  int ActiveVisitorsCount() const { return static_cast<int>(activeShippers_.size()); }
  bool IsPlayerActive() const { return isPlayerActive_; }

  // Ignored while the doors move or when they are open.
  void Open();
  // Only when still and open.
  void Close();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  bool IsWanted();
  void Move(float leftAngle, float rightAngle, float duration, core::Ease::Type easing,
            bool opened);
  void OnMoveEnded(bool opened);

  std::vector<engine::Ref<world::HumanObjectBrain>> activeShippers_;
  bool isOpened_ = false;
  bool isMoving_ = false;
  bool isPlayerActive_ = false;
};
ZORREL_REFLECT(DoorBehaviour, leftDoorTransform, rightDoorTransform, leftDoorAngle, rightDoorAngle,
               openTime, openEasing, closeTime, closeEasing)

}  // namespace zorrel::scene
