/*
 * Runs a sick animal's demand from the signal that names its sickness to the cure. SetSickness
 * waits for the look to be spawned, records the item wanted and puts the look on; TreatRequirement
 * takes that item from a carrier and Cure ends the look, withdraws the demand from the zone and
 * moves the state on. Because looks and indicators arrive late, each wait remembers a counter and
 * compares it afterwards, and what arrives stale goes back to its pool. Initialize and
 * Uninitialize both reset this state, so nothing carries over between lives.
 */
#include "stations/demands/SicknessDemandController.h"

#include <fmt/format.h>

#include "core/reflection/ContainerUtils.h"
#include "core/template/effects/ParticlesController.h"
#include "platform/di/Container.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "progression/tutorial/TutorialController.h"
#include "scene/blueprint/SicknessRecord.h"
#include "scene/items/ItemController.h"
#include "scene/sicknesses/SicknessBehaviour.h"
#include "scene/sicknesses/SicknessController.h"
#include "scene/zones/Zone.h"
#include "stations/indicators/ItemIndicatorBehaviour.h"
#include "world/carrying/IItemCarrying.h"
#include "world/carrying/ItemStorageCase.h"
#include "world/signals/ObjectSignals.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<SicknessDemandController>(
         "SicknessDemandController"),
     true);
}  // namespace

int SicknessDemandController::PARTICLE_HEART_TRAIL_HASH() {
  // Computed on the first call and kept for later ones.
  static const int hash = core::ParticlesController::GetHash("Heart Trail");
  return hash;
}

scene::SicknessBehaviour* SicknessDemandController::ActiveSicknessBehaviour() const {
  return activeSicknessBehaviour_.Get();
}

float SicknessDemandController::GetExtraCarryingHeight() const {
  const scene::SicknessBehaviour* look = activeSicknessBehaviour_.Get();
  return look != nullptr ? look->ExtraCarryingHeight() : 0.0f;
}

void SicknessDemandController::Initialize() {
  // Looked up again at each life; a service the container lacks leaves the earlier pointer as it
  // was.
  if (di::Container* container = core::ContainerUtils::TryGetCurrentContainer()) {
    if (auto* found = container->TryResolve<scene::SicknessController>())
      sicknessController = found;
    if (auto* found = container->TryResolve<scene::ItemController>())
      itemController = found;
  }
  isCured_ = false;
  DisableSickness(false);
  // A new life wants nothing until its own sickness comes.
  ForgetSickness();
}

void SicknessDemandController::ForgetSickness() {
  // A SetSickness still waiting holds the old number and so will not take its sickness when it
  // resumes.
  ++sicknessRequest_;
  activeSickness_ = nullptr;
  requiredItems_.clear();
}

void SicknessDemandController::TakeSickness(const scene::SicknessRecord& record) {
  // Only the pointer is kept, so the record must outlive the sickness.
  activeSickness_ = &record;
  requiredItems_.clear();
  requiredItems_[record.RequiredItem] = 1;
}

void SicknessDemandController::Uninitialize() {
  // A retired animal keeps no look (no recycled animal wears an old hat) and no indicator.
  subscriptions_.clear();
  DisableSickness(false);
  ForgetSickness();
  HideIndicator();
}

void SicknessDemandController::RegisterEvent(world::IObjectObserver& observer) {
  // Registering again replaces the earlier handlers; otherwise each signal would be handled twice.
  subscriptions_.clear();
  subscriptions_.push_back(observer.Subscribe<world::PlaceObjectOnObjectHolderSignal>(
      [this](world::PlaceObjectOnObjectHolderSignal&) {
        SetState(world::ObjectState::WaitingForTreatment);
      }));
  subscriptions_.push_back(observer.Subscribe<world::SetDemandSignal>(
      [this](world::SetDemandSignal& signal) { SetSickness(signal.SicknessRecord).Forget(); }));
  // Records without fields come without a record: these handlers take none.
  subscriptions_.push_back(observer.Subscribe<world::DisableDemandSignal>(
      std::function<void()>([this] { DisableSickness(false); })));
  subscriptions_.push_back(
      observer.Subscribe<world::DroppedObjectSignal>(std::function<void()>([this] {
        // A dropped animal goes to Treated if cured, whereas one placed on the ground goes to
        // Leaving; uncured, both wait for diagnosis.
        SetState(isCured_ ? world::ObjectState::Treated : world::ObjectState::WaitingForDiagnosis);
      })));
  subscriptions_.push_back(
      observer.Subscribe<world::PlacedOnGroundSignal>(std::function<void()>([this] {
        SetState(isCured_ ? world::ObjectState::Leaving : world::ObjectState::WaitingForDiagnosis);
      })));
}

async::Task<> SicknessDemandController::SetSickness(const scene::SicknessRecord* record) {
  // A null record changes nothing: a sickness already shown stays.
  if (record == nullptr)
    co_return;
  // A new sickness replaces the one shown (and a look still on its way for it), and what was
  // wanted for it.
  DisableSickness(false);
  ForgetSickness();
  // The two counters part when only the look is called off. If request is 3 and generation 6, a
  // DisableDemandSignal during the wait makes the generation 7 but leaves the request at 3: the
  // sickness is still taken, and only its look goes back to the pool.
  const std::uint64_t request = sicknessRequest_;
  const std::uint64_t generation = ++sicknessGeneration_;
  engine::Ref<SicknessDemandController> self(this);
  world::CustomerObjectBrain* animal = ObjectBrain();
  const scene::CustomerRecord* customer = animal != nullptr ? animal->Customer() : nullptr;
  engine::GameObject* spawned = nullptr;
  if (sicknessController != nullptr && customer != nullptr) {
    auto spawning =
        sicknessController->GetSicknessBehaviour(record->SicknessType, customer->CustomerType);
    spawned = co_await std::move(spawning);
  }
  // The component may have been destroyed during the wait, so no member is touched before this
  // check; the spawned look is a local and can still be returned.
  if (!self.IsAlive()) {
    if (spawned != nullptr)
      world::ReturnToPool(*spawned);
    co_return;
  }
  // The sickness holds whatever its look does: an animal without one is still cured by its item.
  if (request == sicknessRequest_)
    TakeSickness(*record);
  if (spawned == nullptr)
    co_return;
  // isCured_ also catches a request made after the cure, whose generation is up to date.
  if (generation != sicknessGeneration_ || isCured_) {
    world::ReturnToPool(*spawned);
    co_return;
  }
  auto* look = spawned->GetComponent<scene::SicknessBehaviour>();
  // The sickness has been taken by now, so the animal stays curable even though it shows nothing.
  if (look == nullptr) {
    engine::Debug::LogError(
        fmt::format("[SicknessDemandController] {0} has no sickness look", spawned->name()));
    world::ReturnToPool(*spawned);
    co_return;
  }
  engine::Transform& t = look->transform();
  t.SetParent(&transform(), false);
  t.SetLocalPosition(glm::vec3(0));
  t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  t.SetLocalScale(glm::vec3(1));
  spawned->SetActive(true);
  // A look is only spawned when the animal was found, so animal is not null here.
  look->Activate(*animal);
  activeSicknessBehaviour_ = look;
}

void SicknessDemandController::DisableSickness(bool withParticle) {
  // Raised even when no look is worn, because one may still be on its way and must find itself
  // stale.
  ++sicknessGeneration_;
  scene::SicknessBehaviour* look = activeSicknessBehaviour_.Get();
  // Cleared before the look is called, so a call back into this method finds nothing left to end.
  activeSicknessBehaviour_ = nullptr;
  if (look == nullptr)
    return;
  // The particle depends on the active sickness, so DisableSickness(true) has to run before
  // ForgetSickness.
  if (withParticle && sicknessController != nullptr && activeSickness_ != nullptr)
    look->PlayCureParticle(*sicknessController, *activeSickness_);
  look->DisableSickness();
}

bool SicknessDemandController::IsMeetRequire(world::IItemCarrying& carrying) {
  return !isCured_ && activeSickness_ != nullptr && carrying.HasItem(activeSickness_->RequiredItem);
}

void SicknessDemandController::TreatRequirement(world::IItemCarrying& carrying) {
  // The cure leaves activeSickness_ set, so it is isCured_ that keeps a second carrier from giving
  // up an item.
  if (isCured_ || activeSickness_ == nullptr)
    return;
  // Cures only for an item really given up: a carrier arriving empty cures nothing.
  if (!carrying.RemoveItem(activeSickness_->RequiredItem))
    return;
  // Set before Cure, so whatever the zone, the tutorial or the new state calls already finds the
  // demand treated.
  isCured_ = true;
  if (ObjectBrain() != nullptr)
    ObjectBrain()->MarkAsBusy(false);
  Cure();
  HideIndicator();
}

void SicknessDemandController::Cure() {
  DisableSickness(true);
  world::CustomerObjectBrain* animal = ObjectBrain();
  // Cured, it wants nothing more: workers stop looking at it for items to bring.
  if (animal != nullptr && animal->Zone() != nullptr)
    animal->Zone()->RemoveObjectDemand(animal);
  // The demand's own object leaves the animal; the animal itself stays where it is carried.
  if (animal == nullptr || &animal->gameObject() != &gameObject())
    transform().SetParent(nullptr, true);
  if (animal != nullptr)
    progression::TutorialController::OnCustomerTreated(*animal);
  // Last, so the zone has dropped the demand and the tutorial has been told before the state
  // changes.
  SetState(world::ObjectState::Treated);
}

glm::vec3 SicknessDemandController::GetDemandPosition() const {
  return ObjectBrain() != nullptr ? ObjectBrain()->transform().position() : transform().position();
}

void SicknessDemandController::ShowIndicator() {
  SpawnIndicator().Forget();
}

async::Task<> SicknessDemandController::SpawnIndicator() {
  if (itemController == nullptr || activeSickness_ == nullptr)
    co_return;
  // The animal keeps one indicator: a second request replaces none.
  if (itemIndicatorBehaviour_.IsAlive())
    co_return;
  engine::Ref<SicknessDemandController> self(this);
  // Ending or replacing the sickness during the wait raises this number, and the indicator for the
  // old item is then turned away.
  const std::uint64_t generation = sicknessGeneration_;
  auto spawning = itemController->SpawnIndicator(transform(), activeSickness_->RequiredItem);
  ItemIndicatorBehaviour* indicator = co_await std::move(spawning);
  if (indicator == nullptr)
    co_return;
  // Two requests can both pass the earlier check while neither indicator has arrived. The first to
  // arrive is kept, and the second finds it alive here and goes back to the pool.
  if (!self.IsAlive() || isCured_ || generation != sicknessGeneration_ ||
      itemIndicatorBehaviour_.IsAlive()) {
    world::ReturnToPool(indicator->gameObject());
    co_return;
  }
  itemIndicatorBehaviour_ = indicator;
}

void SicknessDemandController::HideIndicator() {
  ItemIndicatorBehaviour* indicator = itemIndicatorBehaviour_.Get();
  // Forgotten before Disable runs, so the next request can spawn a fresh one.
  itemIndicatorBehaviour_ = nullptr;
  if (indicator != nullptr)
    indicator->Disable();
}

void SicknessDemandController::SetState(world::ObjectState state) {
  if (StateMachineController() != nullptr)
    StateMachineController()->SetState(state);
}

}  // namespace zorrel::stations
