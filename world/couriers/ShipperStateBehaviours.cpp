/*
 * Runs a courier's trips as states built on one pattern: registration binds an arrival callback to
 * move_, activation starts the walk, and the callback does the work. The two fetching states aim
 * again at their target while walking, take it on arrival and, after a short delay, ask for
 * ReturnToWaiting. Delivering sends a placing signal on arrival and pauses for people in its way.
 * Leaving shrinks the courier and then retires it. Item and customer targets must be set before
 * their state is activated, and are cleared when it ends.
 */
#include "world/couriers/ShipperPickingStateBehaviours.h"

#include "core/template/effects/ParticlesController.h"
#include "core/tween/Ease.h"
#include "core/tween/TweenExtensions.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/spawners/ShipperCustomerSpawner.h"
#include "scene/zones/Zone.h"
#include "stations/queue/QueueTableController.h"
#include "world/carrying/ItemCarryController.h"
#include "world/carrying/ItemStorageCase.h"
#include "world/carrying/ObjectCarryController.h"
#include "world/hub/CustomerObjectBrain.h"

namespace zorrel::world {

namespace {
constexpr float kLeaveDelay = 0.5f;

int HeartHash() {
  // The hash is computed on the first call and kept for later ones.
  static const int hash = core::ParticlesController::GetHash("Heart");
  return hash;
}
void PlayHeart(const engine::Transform& at) {
  if (auto heart = core::ParticlesController::PlayParticle(HeartHash()))
    heart->SetPosition(at.position() + glm::vec3(0, 4, 0));
}
}  // namespace

// ---- Delivering animals ----

void ShipperDeliveringStateBehaviour::OnStateRegistered() {
  transform_ = Brain() != nullptr ? &Brain()->transform() : nullptr;
  MakeWalk(move_, true, false, [this] {
    PlaceCustomerOnGroundSignal signal;
    signal.IsAnimation = true;
    signal.IsPlaceTreatedCustomer = false;
    Brain()->Dispatch(signal);
  });
}

// Asks the spawner for a position on each call, so a walk resumed after an interruption may head
// for a different spot. Without a zone or an animal spawner no walk starts.
void ShipperDeliveringStateBehaviour::WalkToPlace() {
  scene::Zone* zone = Zone();
  if (zone != nullptr && zone->animalSpawner != nullptr)
    Walk(move_, zone->animalSpawner->GetRandomPlaceCustomerPosition());
}

void ShipperDeliveringStateBehaviour::OnStateActivated() {
  WalkToPlace();
}

void ShipperDeliveringStateBehaviour::OnColliderEntered(engine::Collider& other) {
  if (!IsPlayer(other) && !other.gameObject().CompareTag("Nurse"))
    return;
  // The walk stops before the turn starts, and a turn still running from an earlier contact is
  // killed so that two tweens don't rotate the courier at once.
  StopMovement();
  if (rotationTweenCase_ && !rotationTweenCase_->isCompleted)
    Kill(rotationTweenCase_);
  if (transform_ == nullptr)
    return;
  rotationTweenCase_ =
      core::TweenExtensions::DOLookAt(*Brain(), other.transform().position(), 0.15f);
  if (rotationTweenCase_)
    rotationTweenCase_->SetLifetime(Brain()->gameObject().Lifetime());
}

void ShipperDeliveringStateBehaviour::OnColliderExited(engine::Collider& other) {
  if (IsPlayer(other) || other.gameObject().CompareTag("Nurse"))
    WalkToPlace();
}

void ShipperDeliveringStateBehaviour::OnStateDisabled() {
  Kill(rotationTweenCase_);
}

// ---- Leaving ----

void ShipperLeavingStateBehaviour::OnStateRegistered() {
  MakeWalk(move_, true, false, [this] { OnArrive(); });
}

void ShipperLeavingStateBehaviour::OnStateActivated() {
  ObjectStateMachineController* machine = StateMachineController();
  auto* carrier = Controller<ObjectCarryController>();
  // This check only reports. The courier walks out even when it carries nothing.
  if (machine->PreviousState() == ObjectState::PickingCustomerObject &&
      (carrier == nullptr || !carrier->IsCustomerCarrying()))
    engine::Debug::LogError("Customer isn't linked!");
  scene::Zone* zone = Zone();
  if (zone == nullptr)
    return;
  // The animal spawner is preferred and the human customer spawner is the fallback; with neither,
  // no walk starts.
  const scene::BaseCustomerSpawner* spawner = zone->animalSpawner;
  if (spawner == nullptr)
    spawner = zone->humanCustomerSpawner;
  if (spawner != nullptr)
    Walk(move_, spawner->GetRandomSpawnShipperPosition());
}

void ShipperLeavingStateBehaviour::OnArrive() {
  world::ObjectBrain* brain = Brain();
  // The completion callback runs 0.3 seconds later, when the courier may already be gone, so it
  // goes through this reference and not the raw pointer.
  engine::Ref<world::ObjectBrain> self(brain);
  scaleTween_ = core::TweenExtensions::DOScale(*brain, 0.0f, 0.3f);
  if (!scaleTween_)
    return;
  scaleTween_->SetEasing(core::Ease::Type::BackIn);
  scaleTween_->SetLifetime(brain->gameObject().Lifetime());
  scaleTween_->OnComplete([self] {
    if (world::ObjectBrain* courier = self.Get()) {
      // UnInitialise has to come before Destroy, while the courier is still intact.
      courier->UnInitialise();
      courier->Destroy();
    }
  });
}

void ShipperLeavingStateBehaviour::OnStateDisabled() {
  // The retirement itself runs once started: only a walk not yet ended is dropped.
}

// ---- Fetching an item case ----

void ShipperPickingItemStateBehaviour::SetItem(std::unique_ptr<ItemStorageCase> itemCase) {
  // The raw pointer is taken before the move, which leaves itemCase empty. itemStorage then still
  // points at the case after ownership passes to the carrier on arrival.
  itemStorage = itemCase.get();
  ownedItem_ = std::move(itemCase);
}

void ShipperPickingItemStateBehaviour::OnStateRegistered() {
  MakeWalk(move_, true, false, [this] { OnArrive(); });
}

void ShipperPickingItemStateBehaviour::OnStateActivated() {
  if (itemStorage == nullptr) {
    engine::Debug::LogError("Item isn't linked!");
    SetState(ObjectState::Waiting);
    return;
  }
  // The behaviour is reused from trip to trip, so the flag left over from the last one is reset;
  // otherwise Tick would never update the path.
  isItemPicked_ = false;
  RecalculatePath();
}

void ShipperPickingItemStateBehaviour::RecalculatePath() {
  // Sets the earliest time for the next update: a path computed at 10.0 is renewed on the first
  // tick after 10.3, which lets the courier follow a target that moves.
  pathRecalculationTime_ = Now() + PATH_RECALCULATION_DELAY;
  engine::GameObject* storage = itemStorage != nullptr ? itemStorage->StorageObject() : nullptr;
  if (storage != nullptr)
    Walk(move_, storage->transform().position());
}

void ShipperPickingItemStateBehaviour::Tick() {
  if (!isItemPicked_ && itemStorage != nullptr && Now() > pathRecalculationTime_)
    RecalculatePath();
}

void ShipperPickingItemStateBehaviour::OnArrive() {
  if (itemStorage == nullptr)
    return;
  // Set first, so that Tick stops sending the courier back to the case during the leave delay.
  isItemPicked_ = true;
  PlayHeart(Brain()->transform());
  auto* carrier = Controller<ItemCarryController>();
  if (carrier == nullptr)
    return;
  const scene::ItemReplacementRecord* look = itemStorage->ItemReplacementRecord();
  // The cost is read before the case is handed over, since the carrier owns it from then on. A
  // case without a replacement record counts as 0.
  const int cost = look != nullptr ? look->Cost.Amount : 0;
  if (ownedItem_)
    carrier->AddItemStorageCase(std::move(ownedItem_));
  scene::Zone* zone = Zone();
  if (zone != nullptr) {
    for (world::ObjectBrain* brain : zone->objectBrains) {
      if (brain == nullptr)
        continue;
      // Each queue table in the zone receives the full cost, not a share: with a cost of 40 and
      // two tables, both get 40.
      if (auto* table = brain->GetController<stations::QueueTableController>())
        table->AddMoney(cost);
    }
  }
  Delay(leaveTween_, kLeaveDelay, [this] { SetState(ObjectState::ReturnToWaiting); });
}

void ShipperPickingItemStateBehaviour::OnStateDisabled() {
  Kill(leaveTween_);
  itemStorage = nullptr;
  // Destroys a case that was never handed over. After a hand-over the pointer is already empty and
  // this does nothing.
  ownedItem_.reset();
}

// ---- Fetching a treated customer ----

void ShipperPickingObjectStateBehaviour::SetAnimal(CustomerObjectBrain* customer) {
  objectBrain = customer;
}

void ShipperPickingObjectStateBehaviour::OnStateRegistered() {
  MakeWalk(move_, true, false, [this] { OnArrive(); });
}

void ShipperPickingObjectStateBehaviour::OnStateActivated() {
  // The animal is held by a Ref and can vanish before or during the trip, so each step fetches it
  // again and checks for null.
  if (objectBrain.Get() == nullptr) {
    engine::Debug::LogError("Animal isn't linked!");
    SetState(ObjectState::Waiting);
    return;
  }
  isAnimalPicked_ = false;
  RecalculatePath();
}

void ShipperPickingObjectStateBehaviour::RecalculatePath() {
  pathRecalculationTime_ = Now() + PATH_RECALCULATION_DELAY;
  if (CustomerObjectBrain* animal = objectBrain.Get())
    Walk(move_, animal->transform().position());
}

void ShipperPickingObjectStateBehaviour::Tick() {
  if (!isAnimalPicked_ && objectBrain.IsAlive() && Now() > pathRecalculationTime_)
    RecalculatePath();
}

void ShipperPickingObjectStateBehaviour::OnArrive() {
  CustomerObjectBrain* animal = objectBrain.Get();
  if (animal == nullptr)
    return;
  isAnimalPicked_ = true;
  PlayHeart(Brain()->transform());
  auto* carrier = Controller<ObjectCarryController>();
  if (carrier == nullptr)
    return;
  // The courier doesn't add the animal to its own stack. The signal reaches
  // PackageController::OnPicked, which frees the animal from its zone list and old holder and then
  // calls CarryCustomer on this carrier.
  PickedObjectSignal signal;
  signal.Carrying = carrier;
  animal->Dispatch(signal);
  Delay(leaveTween_, kLeaveDelay, [this] { SetState(ObjectState::ReturnToWaiting); });
}

void ShipperPickingObjectStateBehaviour::OnStateDisabled() {
  // Stops a pending change to ReturnToWaiting from firing after another state has taken over.
  Kill(leaveTween_);
  objectBrain = nullptr;
}

}  // namespace zorrel::world
