/*
 * Moves an animal between being free, held and carried, driven by signals from its observer. A
 * start signal raises a timed bar whose completion leads to OnPicked, while a picked signal goes
 * there directly. Two fields carry the state: isPicked_ blocks a second pick, and objectHolder_
 * names whoever must be told when the animal leaves. After a drop, a delayed call makes the animal
 * pickable again and returns it to its zone's waiting list.
 */
#include "world/carrying/PackageController.h"

#include <algorithm>

#include "core/template/audio/AudioController.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "progression/tutorial/TutorialController.h"
#include "scene/views/AssetViewHolder.h"
#include "scene/zones/Zone.h"
#include "stations/indicators/WaitingIndicatorBehaviour.h"
#include "world/player/PlayerController.h"

namespace zorrel::world {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<PackageController>(), true);
}  // namespace

void PackageController::Initialize() {
  objectHolder_ = nullptr;
  isPicked_ = false;
}

// The bar and the delayed call both end in callbacks on this object, so both are stopped here.
void PackageController::Uninitialize() {
  DisableIndicator();
  core::TweenExtensions::KillActive(delayCallTweenCase_);
  delayCallTweenCase_.reset();
}

void PackageController::RegisterEvent(IObjectObserver& observer) {
  // Clearing first keeps a repeated registration from piling a second set of subscriptions onto
  // the first.
  subscriptions_.clear();
  subscriptions_.push_back(observer.Subscribe<PlacedOnGroundSignal>(
      std::function<void()>([this] { OnPlacedOnGround(); })));
  subscriptions_.push_back(
      observer.Subscribe<DroppedObjectSignal>(std::function<void()>([this] { OnDropped(); })));
  subscriptions_.push_back(observer.Subscribe<PlayerStartPickingSignal>(
      [this](PlayerStartPickingSignal& signal) { OnStartPicking(signal.Carrying); }));
  subscriptions_.push_back(observer.Subscribe<PlayerCancelPickingSignal>(
      std::function<void()>([this] { OnCancelPicking(); })));
  // This path has no count-down and doesn't ask IsCustomerPickupAllowed;
  // ShipperPickingObjectStateBehaviour::OnArrive uses it.
  subscriptions_.push_back(observer.Subscribe<PickedObjectSignal>(
      [this](PickedObjectSignal& signal) { OnPicked(signal.Carrying); }));
  subscriptions_.push_back(observer.Subscribe<PlaceObjectOnObjectHolderSignal>(
      [this](PlaceObjectOnObjectHolderSignal& signal) {
        isPicked_ = false;
        objectHolder_ = signal.ObjectHolder;
      }));
  subscriptions_.push_back(observer.Subscribe<SetObjectHolderSignal>(
      [this](SetObjectHolderSignal& signal) { objectHolder_ = signal.ObjectHolder; }));
  subscriptions_.push_back(observer.Subscribe<LeaveObjectHolderSignal>(
      std::function<void()>([this] { OnLeaveObjectHolder(); })));
}

void PackageController::DisableIndicator() {
  stations::WaitingIndicatorBehaviour* bar = activeWaitingIndicator_.Get();
  // The reference is cleared before the bar is disabled, so nothing that runs during Disable finds
  // it still set.
  activeWaitingIndicator_ = nullptr;
  if (bar != nullptr && bar->IsActive())
    bar->Disable();
}

void PackageController::OnStartPicking(IObjectCarrying* carrying) {
  // A bar still running from an earlier start would run on and pick on its own.
  DisableIndicator();
  scene::AssetViewHolder* views = scene::AssetViewHolder::Current();
  if (carrying == nullptr || views == nullptr)
    return;
  stations::WaitingIndicatorBehaviour* bar =
      views->CreateWaitingIndicator(transform().position() + glm::vec3(0, 3, 2));
  if (bar == nullptr)
    return;
  activeWaitingIndicator_ = bar;
  // The bar can outlive this component, so its callback checks this reference before it touches
  // any member.
  engine::Ref<engine::Component> self(this);
  bar->Initialise(carrying->GetPickupDuration(), [this, self, carrying] {
    if (self.Get() == nullptr)
      return;
    activeWaitingIndicator_ = nullptr;
    // Permission is asked when the bar fills, not when it starts: a carrier that became full in
    // the meantime gets the max text and the animal stays where it is. Sound and tutorial sit here
    // and not in OnPicked, so a pick by signal triggers neither.
    if (carrying->IsCustomerPickupAllowed()) {
      OnPicked(carrying);
      if (CustomerObjectBrain* brain = ObjectBrain())
        progression::TutorialController::OnAnimalPicked(*brain);
      core::AudioController::PlaySound(core::AudioController::Sounds().animalPickUpSound);
    } else if (PlayerController* player = PlayerController::Current()) {
      player->SpawnMaxText();
    }
  });
}

void PackageController::OnCancelPicking() {
  DisableIndicator();
}

void PackageController::OnPicked(IObjectCarrying* carrying) {
  CustomerObjectBrain* brain = ObjectBrain();
  if (carrying == nullptr || isPicked_ || brain == nullptr)
    return;
  brain->GetObjectStateMachineController().SetState(ObjectState::Picked);
  if (scene::Zone* zone = brain->Zone())
    zone->RemoveWaitingCustomerObject(brain);
  // The old holder is released before the new carrier takes over. In the reverse order, a holder
  // set during CarryCustomer would be the one cleared and told that the animal has left.
  OnLeaveObjectHolder();
  carrying->CarryCustomer(*brain);
  isPicked_ = true;
  brain->MarkAsBusy(false);
}

void PackageController::OnLeaveObjectHolder() {
  // The field is emptied before the holder is called, so a nested call finds null and the holder
  // is told once.
  IObjectHolder* holder = std::exchange(objectHolder_, nullptr);
  CustomerObjectBrain* brain = ObjectBrain();
  if (holder != nullptr && brain != nullptr)
    holder->OnCustomerPicked(*brain);
}

void PackageController::OnDropped() {
  // A second drop restarts the wait. isPicked_ stays true until the delay ends, so OnPicked
  // refuses the animal meanwhile: with the default 2.0, a drop at second 10 allows a pick from
  // second 12.
  core::TweenExtensions::KillActive(delayCallTweenCase_);
  delayCallTweenCase_.reset();
  auto rejoin = [this] {
    isPicked_ = false;
    CustomerObjectBrain* brain = ObjectBrain();
    scene::Zone* zone = brain != nullptr ? brain->Zone() : nullptr;
    if (zone == nullptr)
      return;
    // Its demand may have listed it already when it landed: one entry, one courier.
    const auto& waiting = zone->waitingObjectList;
    if (std::find(waiting.begin(), waiting.end(), brain) == waiting.end())
      zone->AddWaitingCustomerObject(brain, false);
  };
  delayCallTweenCase_ = core::Tween::DelayedCall(PICK_UP_DELAY_AFTER_DROP, rejoin);
  if (delayCallTweenCase_)
    delayCallTweenCase_->SetLifetime(gameObject().Lifetime());
}

// Unlike a drop, this frees the animal for picking at once and leaves the zone's waiting list
// alone.
void PackageController::OnPlacedOnGround() {
  isPicked_ = false;
  transform().SetLocalScale(glm::vec3(1));
  OnLeaveObjectHolder();
}

}  // namespace zorrel::world
