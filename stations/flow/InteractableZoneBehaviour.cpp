/*
 * Turns a trigger's collider events into enter, exit and activation calls on the zone's owner.
 * Both behaviours pass their events through a PlayerPresence, which answers a player just when
 * that player's collider count starts or drops to zero, and they call the owner on that answer
 * alone. The second behaviour then starts a scale tween on its graphic, and the tween's completion
 * is what activates the owner. Leaving or disabling kills that tween and shrinks the graphic to
 * nothing, so a stay cut short does not activate.
 */
#include "stations/flow/InteractableZoneBehaviour.h"

#include <fmt/format.h>

#include "core/tween/TweenExtensions.h"
#include "platform/engine/Collider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "world/player/PlayerController.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<InteractableZoneBehaviour>(
         "InteractableZoneBehaviour"),
     engine::ComponentRegistry::Global().Register<InteractableZoneWithTriggerBehaviour>(
         "InteractableZoneWithTriggerBehaviour"),
     true);

world::PlayerController* PlayerOf(engine::Collider& other) {
  if (!other.CompareTag("Player"))
    return nullptr;
  return other.GetComponentInParent<world::PlayerController>(true);
}
}  // namespace

// With two player colliders, the first Enter returns the player and sets the count to 1, the
// second returns null and raises it to 2. Another player takes over the count from 1.
world::PlayerController* PlayerPresence::Enter(engine::Collider& other) {
  world::PlayerController* player = PlayerOf(other);
  if (player == nullptr)
    return nullptr;
  if (player_.Get() == player && colliders_ > 0) {
    ++colliders_;
    return nullptr;
  }
  player_ = player;
  colliders_ = 1;
  return player;
}

world::PlayerController* PlayerPresence::Exit(engine::Collider& other) {
  world::PlayerController* player = PlayerOf(other);
  // An exit without a counted enter, such as one arriving after Clear, is ignored so the count
  // cannot go negative.
  if (player == nullptr || player_.Get() != player || colliders_ <= 0)
    return nullptr;
  if (--colliders_ > 0)
    return nullptr;
  player_ = nullptr;
  return player;
}

void PlayerPresence::Clear() {
  player_ = nullptr;
  colliders_ = 0;
}

void InteractableZoneBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (world::PlayerController* player = presence_.Enter(other)) {
    if (IInteractableZone* zone = interactableZone.Get())
      zone->OnZoneEnter(*player);
  }
}

void InteractableZoneBehaviour::OnTriggerExit(engine::Collider& other) {
  if (world::PlayerController* player = presence_.Exit(other)) {
    if (IInteractableZone* zone = interactableZone.Get())
      zone->OnZoneExit(*player);
  }
}

void InteractableZoneWithTriggerBehaviour::Initialise(IInteractableZone* zone) {
  if (zone == nullptr) {
    interactableZone_ = nullptr;
    return;
  }
  auto* withTrigger = dynamic_cast<IInteractableZoneWithTrigger*>(zone);
  if (withTrigger == nullptr) {
    engine::Debug::LogError(fmt::format(
        "[InteractableZoneWithTriggerBehaviour] {0}: the owner cannot be activated; cleared",
        gameObject().name()));
  }
  interactableZone_ = withTrigger;
}

void InteractableZoneWithTriggerBehaviour::OnTriggerEnter(engine::Collider& other) {
  world::PlayerController* player = presence_.Enter(other);
  if (player == nullptr)
    return;
  if (IInteractableZoneWithTrigger* zone = interactableZone_.Get())
    zone->OnZoneEnter(*player);
  core::TweenExtensions::KillActive(triggerTweenCase_);
  engine::Transform* graphic = graphicsTransform.Get();
  if (graphic == nullptr)
    return;
  engine::Ref<world::PlayerController> standing(player);
  // The tween is also the timer: with triggerDelay 1, leaving after 0.6 seconds discards the
  // progress and the next entry waits the full second again.
  triggerTweenCase_ = core::TweenExtensions::DOScale(*graphic, graphicsActiveSize, triggerDelay)
                          ->SetEasing(scaleEasing)
                          ->SetLifetime(Lifetime())
                          ->OnComplete([this, standing] {
                            triggerTweenCase_ = nullptr;
                            if (engine::Transform* shown = graphicsTransform.Get())
                              shown->SetLocalScale(glm::vec3(0));
                            // Player and owner are read again through their weak references, since
                            // either may be destroyed during the delay.
                            world::PlayerController* player = standing.Get();
                            IInteractableZoneWithTrigger* zone = interactableZone_.Get();
                            if (player != nullptr && zone != nullptr)
                              zone->OnZoneTriggerActivated(*player);
                          });
}

void InteractableZoneWithTriggerBehaviour::OnTriggerExit(engine::Collider& other) {
  world::PlayerController* player = presence_.Exit(other);
  if (player == nullptr)
    return;
  if (IInteractableZoneWithTrigger* zone = interactableZone_.Get())
    zone->OnZoneExit(*player);
  ResetTrigger();
}

void InteractableZoneWithTriggerBehaviour::ResetTrigger() {
  core::TweenExtensions::KillActive(triggerTweenCase_);
  triggerTweenCase_ = nullptr;
  if (engine::Transform* graphic = graphicsTransform.Get())
    graphic->SetLocalScale(glm::vec3(0));
}

void InteractableZoneWithTriggerBehaviour::OnDisable() {
  // Forgetting the count makes the next player collider in after a re-enable count as a first
  // entry.
  presence_.Clear();
  ResetTrigger();
}

}  // namespace zorrel::stations
