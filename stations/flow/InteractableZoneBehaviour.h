// Trigger colliders that tell their owner when the player walks in and out. The player has
// several colliders tagged "Player": the owner hears the first one in and the last one out.
// The second behaviour also grows a fill graphic and fires once the player has stood in it for
// `triggerDelay` seconds.
#pragma once

#include "core/tween/Ease.h"
#include "core/tween/TweenCase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "stations/flow/IInteractableZone.h"

namespace zorrel::world {
class PlayerController;
}

namespace zorrel::stations {

// Counts the player's colliders inside one trigger: answers the player on the first in and
// the last out, nothing for other colliders.
class PlayerPresence {
 public:
  world::PlayerController* Enter(engine::Collider& other);
  world::PlayerController* Exit(engine::Collider& other);
  void Clear();

 private:
  engine::Ref<world::PlayerController> player_;
  int colliders_ = 0;
};

class InteractableZoneBehaviour : public engine::Component, public IInteractableZoneBehaviour {
 public:
  // The owner to tell; its owner sets it (directly or through Initialise). Weak: a destroyed
  // owner is told nothing.
  engine::Ref<IInteractableZone> interactableZone;

  void Initialise(IInteractableZone* zone) override { interactableZone = zone; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override { presence_.Clear(); }

 private:
  PlayerPresence presence_;
};
ZORREL_REFLECT(InteractableZoneBehaviour)

class InteractableZoneWithTriggerBehaviour : public engine::Component,
                                             public IInteractableZoneBehaviour {
 public:
  // Set in the template.
  float triggerDelay = 1;
  engine::Ref<engine::Transform> graphicsTransform;
  float graphicsActiveSize = 1;
  core::Ease::Type scaleEasing = core::Ease::Type::Linear;

  // A null zone clears the owner; a zone that cannot be activated is logged and cleared.
  void Initialise(IInteractableZone* zone) override;
  // Stops a growth in progress and shrinks the graphic to nothing.
  void ResetTrigger();
  IInteractableZoneWithTrigger* InteractableZone() const { return interactableZone_.Get(); }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;

 private:
  engine::Ref<IInteractableZoneWithTrigger> interactableZone_;
  core::TweenCasePtr triggerTweenCase_;
  PlayerPresence presence_;
};
ZORREL_REFLECT(InteractableZoneWithTriggerBehaviour, triggerDelay, graphicsTransform,
               graphicsActiveSize)

}  // namespace zorrel::stations
