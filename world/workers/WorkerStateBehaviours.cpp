#include "world/workers/WorkerStateBehaviours.h"

#include <algorithm>

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "scene/level/LevelController.h"
#include "scene/spawners/ShipperCustomerSpawner.h"
#include "scene/tables/TableBehaviour.h"
#include "scene/zones/Zone.h"
#include "stations/demands/IObjectDemand.h"
#include "stations/demands/ITreatDemandController.h"
#include "stations/dispensers/BaseDispenser.h"
#include "world/carrying/ItemCarryController.h"
#include "world/carrying/ObjectCarryController.h"
#include "world/carrying/PackageController.h"

namespace zorrel::world {

namespace {
stations::IObjectDemand* DemandOf(const world::ObjectBrain* brain) {
  return brain != nullptr ? brain->GetController<stations::IObjectDemand>() : nullptr;
}
bool IsCarryingAnimal(const ObjectCarryController* carrier) {
  return carrier != nullptr && carrier->IsCustomerCarrying();
}
}  // namespace

// ---- Waiting ----

void ServerWaitingStateBehaviour::OnStateActivated() {
  StopMovement();
  actionTime_ =
      Now() + engine::Random::Shared().Range(MIN_DELAY_BEFORE_ACTION, MAX_DELAY_BEFORE_ACTION);
}

void ServerWaitingStateBehaviour::Tick() {
  if (!(Now() > actionTime_))
    return;
  actionTime_ =
      Now() + engine::Random::Shared().Range(MIN_DELAY_BEFORE_ACTION, MAX_DELAY_BEFORE_ACTION);
  auto* carrier = Controller<ObjectCarryController>();
  if (IsCarryingAnimal(carrier)) {
    // With every table busy it keeps the animal and asks again after the next delay.
    scene::Zone* zone = Zone();
    if (zone != nullptr && zone->HasFreeTable())
      SetState(ObjectState::DeliveringCustomerObject);
    return;
  }
  if (auto* work = Controller<stations::ITreatDemandController>())
    work->SwitchNextTreatDemandState(false);
}

void ServerWaitingStateBehaviour::OnColliderEntered(engine::Collider& other) {
  if (!IsPlayer(other) || Brain() == nullptr)
    return;
  RotateToTargetSignal signal;
  signal.TargetPosition = other.transform().position();
  Brain()->Dispatch(signal);
}

// ---- ReturnToWaiting ----

void ReturnToWaitingStateBehaviour::OnStateRegistered() {
  MakeWalk(move_, false, false, [this] { SetState(ObjectState::Waiting); });
}

void ReturnToWaitingStateBehaviour::OnStateActivated() {
  world::ObjectBrain* brain = Brain();
  if (brain == nullptr)
    return;
  DropAllItemSignal drop;
  drop.IsDisableHands = true;
  brain->Dispatch(drop);
  if (!IsActiveState())
    return;
  if (auto* work = Controller<stations::ITreatDemandController>()) {
    if (work->SwitchNextTreatDemandState(true))
      return;
  }
  scene::Zone* zone = Zone();
  if (zone == nullptr) {
    SetState(ObjectState::Waiting);
    return;
  }
  Walk(move_, zone->GetNurseSpawnPosition());
}

// ---- PickingCustomerObject ----

void PickCustomerStateBehaviour::OnStateRegistered() {
  MakeWalk(move_, true, false, [this] { OnArriveTarget(); });
}

void PickCustomerStateBehaviour::OnStateActivated() {
  isAnimalFound_ = false;
  targetCustomerObjectBrain_ = nullptr;
  targetRef_ = nullptr;
  InitialiseTargetAnimal();
}

bool PickCustomerStateBehaviour::TargetPicked() const {
  if (targetRef_.Get() == nullptr)
    return true;
  auto* package = targetCustomerObjectBrain_->GetController<PackageController>();
  return package != nullptr && package->IsPicked();
}

void PickCustomerStateBehaviour::InitialiseTargetAnimal() {
  scene::Zone* zone = Zone();
  world::ObjectBrain* target = zone != nullptr ? zone->GetFreeWaitingCustomerObject() : nullptr;
  targetCustomerObjectBrain_ = target;
  targetRef_ = target;
  if (target == nullptr) {
    isAnimalFound_ = false;
    SetState(ObjectState::ReturnToWaiting);
    return;
  }
  isAnimalFound_ = true;
  target->MarkAsBusy(true);
  CalculatePathToAnimal();
}

void PickCustomerStateBehaviour::CalculatePathToAnimal() {
  lastCalculationTime_ = Now() + PATH_CALCULATION_COOLDOWN;
  if (targetRef_.Get() == nullptr)
    return;
  auto* package = targetCustomerObjectBrain_->GetController<PackageController>();
  if (package != nullptr && !package->IsPicked())
    Walk(move_, targetCustomerObjectBrain_->transform().position());
}

void PickCustomerStateBehaviour::Tick() {
  if (!isAnimalFound_)
    return;
  if (TargetPicked()) {
    // Someone else took it.
    InitialiseTargetAnimal();
    return;
  }
  if (Now() > lastCalculationTime_)
    CalculatePathToAnimal();
}

void PickCustomerStateBehaviour::OnArriveTarget() {
  auto* carrier = Controller<ObjectCarryController>();
  if (!isAnimalFound_ || carrier == nullptr || targetRef_.Get() == nullptr)
    return;
  world::ObjectBrain* target = targetCustomerObjectBrain_;
  const ObjectState noted = target->GetObjectStateMachineController().CurrentState();
  PickedObjectSignal signal;
  signal.Carrying = carrier;
  target->Dispatch(signal);
  SetState(noted == ObjectState::Treated ? ObjectState::DeliveringTreatedCustomer
                                         : ObjectState::DeliveringCustomerObject);
}

void PickCustomerStateBehaviour::OnStateDisabled() {
  StopMovement();
  // Left before the pick: the animal is free again for the next carrier.
  if (isAnimalFound_ && !TargetPicked())
    targetCustomerObjectBrain_->MarkAsBusy(false);
  isAnimalFound_ = false;
}

// ---- DeliveringCustomerObject ----

void DeliverSicknessCustomerStateBehaviour::OnStateRegistered() {
  isTableFound_ = false;
  targetTableBehaviour_ = nullptr;
  MakeWalk(move_, true, false, [this] { OnArriveTarget(); });
}

void DeliverSicknessCustomerStateBehaviour::OnStateActivated() {
  isTableFound_ = false;
  targetTableBehaviour_ = nullptr;
  if (IsCarryingAnimal(Controller<ObjectCarryController>())) {
    InitialiseTargetTable();
  } else {
    SetState(ObjectState::Waiting);
  }
}

void DeliverSicknessCustomerStateBehaviour::InitialiseTargetTable() {
  scene::Zone* zone = Zone();
  scene::TableBehaviour* table = zone != nullptr ? zone->GetRandomFreeTable() : nullptr;
  targetTableBehaviour_ = table;
  if (table == nullptr) {
    isTableFound_ = false;
    SetState(ObjectState::Waiting);
    return;
  }
  isTableFound_ = true;
  table->MarkAsBusy();
  CalculatePathToTable();
}

void DeliverSicknessCustomerStateBehaviour::CalculatePathToTable() {
  lastCalculationTime_ = Now() + PATH_CALCULATION_COOLDOWN;
  if (targetTableBehaviour_ != nullptr)
    Walk(move_, targetTableBehaviour_->transform().position());
}

void DeliverSicknessCustomerStateBehaviour::Tick() {
  if (!isTableFound_ || targetTableBehaviour_ == nullptr)
    return;
  if (targetTableBehaviour_->isAnimalPlaced) {
    InitialiseTargetTable();
    return;
  }
  if (Now() > lastCalculationTime_)
    CalculatePathToTable();
}

void DeliverSicknessCustomerStateBehaviour::OnArriveTarget() {
  if (!isTableFound_ || targetTableBehaviour_ == nullptr)
    return;
  if (auto* carrier = Controller<ObjectCarryController>())
    targetTableBehaviour_->PlaceObjectCustomer(*carrier, false);
  SetState(ObjectState::ReturnToWaiting);
}

void DeliverSicknessCustomerStateBehaviour::OnStateDisabled() {
  StopMovement();
}

// ---- DeliveringTreatedCustomer ----

void DeliverTreatedCustomerStateBehaviour::OnStateRegistered() {
  MakeWalk(move_, true, false, [this] {
    PlaceCustomerOnGroundSignal signal;
    signal.IsAnimation = true;
    signal.IsPlaceTreatedCustomer = true;
    Brain()->Dispatch(signal);
  });
}

void DeliverTreatedCustomerStateBehaviour::OnStateActivated() {
  scene::Zone* zone = Zone();
  if (zone == nullptr || zone->animalSpawner == nullptr) {
    SetState(ObjectState::ReturnToWaiting);
    return;
  }
  Walk(move_, zone->animalSpawner->GetRandomPlaceCustomerPosition());
}

// ---- item jobs ----

void ItemJob::Release(int taken) {
  if (!open)
    return;
  open = false;
  if (world::ObjectBrain* brain = targetRef.Get() != nullptr ? target : nullptr) {
    const int unused = preparing - taken;
    if (unused > 0) {
      if (auto* demand = DemandOf(brain))
        demand->MarkItemPreparing(itemType, -unused);
    }
    brain->MarkAsBusy(false);
  }
  const int unpicked = reserved - picked;
  if (unpicked > 0 && dispenserRef.Get() != nullptr)
    dispenser->MarkItemOrdered(itemType, -unpicked);
}

void PickItemStateBehaviour::OnStateRegistered() {
  MakeWalk(move_, false, false, [this] { OnArriveTarget(); });
}

void PickItemStateBehaviour::OnStateActivated() {
  supplierDispenser_ = nullptr;
  targetItemType_.clear();
  targetCustomerObjectBrain_ = nullptr;
  handedOver_ = false;
  job_ = ItemJob{};
  if (!InitialiseTargetItem())
    SetState(ObjectState::ReturnToWaiting);
}

void PickItemStateBehaviour::SetTargetDispenser(const stations::RequirementMap& required) {
  scene::Zone* zone = Zone();
  if (zone == nullptr)
    return;
  auto [dispenser, itemType] = zone->GetDispenser(required);
  supplierDispenser_ = dispenser;
  targetItemType_ = itemType;
}

bool PickItemStateBehaviour::InitialiseTargetItem() {
  auto* work = Controller<stations::ITreatDemandController>();
  world::ObjectBrain* target = nullptr;
  if (work == nullptr || !work->FindTargetDemandObject(target) || target == nullptr)
    return false;
  stations::IObjectDemand* demand = DemandOf(target);
  auto* carrier = Controller<ItemCarryController>();
  if (demand == nullptr || demand->IsTreated() || carrier == nullptr)
    return false;
  const stations::RequirementMap& required = demand->GetRequiredItems();
  SetTargetDispenser(required);
  if (supplierDispenser_ == nullptr)
    return false;
  targetCustomerObjectBrain_ = target;

  int amount = carrier->GetRemainingCapacity();
  if (auto found = required.find(targetItemType_); found != required.end() && found->second >= 0)
    amount = std::min(amount, found->second);
  requireItemAmount_ = amount;
  preOrderAmount_ = supplierDispenser_->MarkItemOrdered(targetItemType_, amount);
  demand->MarkItemPreparing(targetItemType_, preOrderAmount_);
  target->MarkAsBusy(true);
  job_ = ItemJob{target,
                 target,
                 supplierDispenser_,
                 supplierDispenser_,
                 targetItemType_,
                 preOrderAmount_,
                 preOrderAmount_,
                 0,
                 true};
  Walk(move_, supplierDispenser_->GetPickupPosition());
  return true;
}

void PickItemStateBehaviour::Tick() {
  if (!job_.open)
    return;
  world::ObjectBrain* target =
      job_.targetRef.Get() != nullptr ? targetCustomerObjectBrain_ : nullptr;
  stations::IObjectDemand* demand = DemandOf(target);
  const bool dispenserGone = job_.dispenserRef.Get() == nullptr;
  if (target == nullptr || dispenserGone ||
      target->GetObjectStateMachineController().CurrentState() !=
          ObjectState::WaitingForTreatment ||
      demand == nullptr || demand->IsTreated() ||
      !supplierDispenser_->CanPickItem(targetItemType_)) {
    if (target != nullptr)
      target->MarkAsBusy(false);
    SetState(ObjectState::ReturnToWaiting);
  }
}

int PickItemStateBehaviour::CarriedOfType() const {
  auto* carrier = Controller<ItemCarryController>();
  if (carrier == nullptr)
    return 0;
  int carried = 0;
  for (const auto& itemCase : carrier->CarryingItemsList())
    carried += itemCase->ItemType() == targetItemType_ ? 1 : 0;
  return carried;
}

void PickItemStateBehaviour::OnArriveTarget() {
  auto* carrier = Controller<ItemCarryController>();
  if (carrier != nullptr && job_.open && job_.dispenserRef.Get() != nullptr) {
    int count = requireItemAmount_;
    if (preOrderAmount_ < requireItemAmount_) {
      const int more = supplierDispenser_->MarkItemOrdered(targetItemType_,
                                                           requireItemAmount_ - preOrderAmount_);
      count = preOrderAmount_ + more;
      job_.reserved += more;
    }
    const int before = CarriedOfType();
    for (int i = 0; i < count; ++i)
      supplierDispenser_->OnItemPicked(*carrier, targetItemType_, false).Forget();
    const int carried = CarriedOfType();
    job_.picked = std::max(0, carried - before);
    if (carried != preOrderAmount_ && job_.targetRef.Get() != nullptr) {
      if (auto* demand = DemandOf(targetCustomerObjectBrain_)) {
        demand->MarkItemPreparing(targetItemType_, carried - preOrderAmount_);
        job_.preparing = carried;
      }
    }
  }
  auto* deliver = dynamic_cast<DeliverItemStateBehaviour*>(
      StateMachineController()->GetState(ObjectState::DeliveringItem));
  if (deliver != nullptr) {
    deliver->SetTargetObjectDemand(job_.targetRef.Get() != nullptr ? targetCustomerObjectBrain_
                                                                   : nullptr);
    deliver->SetItemJob(&job_);
    handedOver_ = true;
  }
  SetState(ObjectState::DeliveringItem);
}

void PickItemStateBehaviour::OnStateDisabled() {
  StopMovement();
  // A job that never reached its delivery gives back everything it reserved.
  if (!handedOver_)
    job_.Release(0);
}

// ---- PickingItem across the level ----

void PickItemAllZoneStateBehaviour::SetTargetDispenser(const stations::RequirementMap& required) {
  const scene::LevelController* levels = scene::LevelController::GetInstance();
  if (levels == nullptr)
    return;
  auto [dispenser, itemType] = levels->GetAllZoneDispenser(required);
  supplierDispenser_ = dispenser;
  targetItemType_ = itemType;
}

// ---- DeliveringItem ----

void DeliverItemStateBehaviour::SetTargetObjectDemand(world::ObjectBrain* brain) {
  customerObjectBrain_ = brain;
  targetRef_ = brain;
  isAnimalLinked_ = true;
}

bool DeliverItemStateBehaviour::TargetAlive() const {
  return customerObjectBrain_ != nullptr && targetRef_.Get() != nullptr;
}

void DeliverItemStateBehaviour::OnStateRegistered() {
  MakeWalk(move_, true, false, [this] { OnArriveTarget(); });
}

void DeliverItemStateBehaviour::OnStateActivated() {
  taken_ = 0;
  if (!isAnimalLinked_ || !TargetAlive()) {
    SetState(ObjectState::ReturnToWaiting);
    return;
  }
  stations::IObjectDemand* demand = DemandOf(customerObjectBrain_);
  Walk(move_, demand != nullptr ? demand->GetDemandPosition()
                                : customerObjectBrain_->transform().position());
}

void DeliverItemStateBehaviour::Tick() {
  if (!isAnimalLinked_)
    return;
  if (!TargetAlive() || customerObjectBrain_->GetObjectStateMachineController().CurrentState() !=
                            ObjectState::WaitingForTreatment)
    SetState(ObjectState::ReturnToWaiting);
}

void DeliverItemStateBehaviour::OnArriveTarget() {
  auto* carrier = Controller<ItemCarryController>();
  if (carrier != nullptr && TargetAlive()) {
    customerObjectBrain_->MarkAsBusy(false);
    if (stations::IObjectDemand* demand = DemandOf(customerObjectBrain_)) {
      const int before = static_cast<int>(carrier->CarryingItemsList().size());
      demand->TreatAllRequirements(*carrier);
      taken_ = before - static_cast<int>(carrier->CarryingItemsList().size());
    }
  }
  SetState(ObjectState::ReturnToWaiting);
}

void DeliverItemStateBehaviour::OnStateDisabled() {
  StopMovement();
  if (job_ != nullptr)
    job_->Release(taken_);
  job_ = nullptr;
  customerObjectBrain_ = nullptr;
  targetRef_ = nullptr;
  isAnimalLinked_ = false;
}

}  // namespace zorrel::world
