/*
 * Runs a worker's jobs as states that hand over to each other through SetState: waiting, fetching
 * an animal or an item, delivering it and going back. OnStateRegistered prepares a walk together
 * with its arrival action, and activation starts it. In the states that depend on a changing
 * target, Tick keeps checking that target and looks for another or gives up. Animals, tables and
 * dispenser items are marked before the walk to them begins. An item job passes from the picking
 * state to the delivering state, which then settles it.
 */
#include "world/workers/WorkerStateBehaviours.h"

#include <algorithm>

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "scene/level/LevelController.h"
#include "scene/spawners/ShipperCustomerSpawner.h"
#include "scene/tables/TableBehaviour.h"
#include "scene/zones/Zone.h"
#include "stations/demands/ITreatDemandController.h"
#include "stations/dispensers/BaseDispenser.h"
#include "world/carrying/ItemCarryController.h"
#include "world/carrying/ObjectCarryController.h"
#include "world/carrying/PackageController.h"
#include "world/demands/IObjectDemand.h"

namespace zorrel::world {

namespace {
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
  // The next attempt is scheduled before this one is made, so a fruitless attempt waits out a
  // whole delay instead of repeating every frame.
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
  // With no animal in hand, the choice of the next job is left to the demand controller.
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
  // Handling the drop may already have moved the worker to another state. Going on would then
  // start a walk on behalf of a state that is over.
  if (!IsActiveState())
    return;
  // A true result ends the activation here, so a worker with a new job does not walk home first.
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
  InitialiseTargetAnimal();
}

bool PickCustomerStateBehaviour::TargetPicked() const {
  world::ObjectBrain* target = targetCustomerObjectBrain_.Get();
  // A target that is gone counts as picked: Tick then looks for another animal, and
  // OnStateDisabled does not dereference null. A target without a PackageController counts as not
  // picked.
  if (target == nullptr)
    return true;
  auto* package = target->GetController<PackageController>();
  return package != nullptr && package->IsPicked();
}

void PickCustomerStateBehaviour::InitialiseTargetAnimal() {
  scene::Zone* zone = Zone();
  world::ObjectBrain* target = zone != nullptr ? zone->GetFreeWaitingCustomerObject() : nullptr;
  targetCustomerObjectBrain_ = target;
  if (target == nullptr) {
    isAnimalFound_ = false;
    SetState(ObjectState::ReturnToWaiting);
    return;
  }
  isAnimalFound_ = true;
  // The mark is set before the walk, so the animal is claimed during the whole approach.
  // OnStateDisabled takes it back if the pick never happens.
  target->MarkAsBusy(true);
  CalculatePathToAnimal();
}

void PickCustomerStateBehaviour::CalculatePathToAnimal() {
  // The field holds the time when the next path is due, not when the last one was made. The
  // cooldown is already added, so Tick compares it with Now() directly.
  lastCalculationTime_ = Now() + PATH_CALCULATION_COOLDOWN;
  world::ObjectBrain* target = targetCustomerObjectBrain_.Get();
  if (target == nullptr)
    return;
  auto* package = target->GetController<PackageController>();
  if (package != nullptr && !package->IsPicked())
    Walk(move_, target->transform().position());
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
  world::ObjectBrain* target = targetCustomerObjectBrain_.Get();
  if (!isAnimalFound_ || carrier == nullptr || target == nullptr)
    return;
  // The state is read before the signal because being picked up may change it. The choice below
  // needs the earlier one: a Treated animal is carried out, any other goes to a table.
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
    targetCustomerObjectBrain_->MarkAsBusy(false);  // alive: a gone target counts as picked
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
  // Without a free table the worker goes to Waiting with the animal still in hand. The waiting
  // state sends it back here once the zone has a free table.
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
  // An animal already lies on this table, so another free one is requested. If there is none,
  // InitialiseTargetTable leaves for Waiting.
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
  // Arrival only asks for the animal to be put down and sets no next state here.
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
  // A job is settled once. It is closed before anything is given back, so a second call does
  // nothing.
  if (!open)
    return;
  open = false;
  if (world::ObjectBrain* brain = target.Get()) {
    // Example: 3 items were reserved, 2 picked and 1 taken by the animal. Preparing was corrected
    // to 2 at the pick, so 1 is withdrawn from the demand here, and 1 unpicked item goes back to
    // the dispenser below.
    const int unused = preparing - taken;
    if (unused > 0) {
      if (auto* demand = DemandOf(brain))
        demand->MarkItemPreparing(itemType, -unused);
    }
    brain->MarkAsBusy(false);
  }
  // The dispenser is settled outside the target check, because its reservation has to be returned
  // even when the animal is gone.
  const int unpicked = reserved - picked;
  if (stations::BaseDispenser* source = dispenser.Get(); unpicked > 0 && source != nullptr)
    source->MarkItemOrdered(itemType, -unpicked);
}

void PickItemStateBehaviour::OnStateRegistered() {
  MakeWalk(move_, false, false, [this] { OnArriveTarget(); });
}

void PickItemStateBehaviour::OnStateActivated() {
  supplierDispenser_ = nullptr;
  targetItemType_.clear();
  handedOver_ = false;
  // The delivering state works on this same object through a pointer, so a new job may start only
  // after that state has let go of it in its OnStateDisabled.
  job_ = ItemJob{};
  if (!InitialiseTargetItem())
    SetState(ObjectState::ReturnToWaiting);
}

void PickItemStateBehaviour::SetTargetDispenser(const RequirementMap& required) {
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
  // No order or busy mark is made in this method until the checks have passed, so an early false
  // leaves nothing to undo.
  if (work == nullptr || !work->FindTargetDemandObject(target) || target == nullptr)
    return false;
  IObjectDemand* demand = DemandOf(target);
  auto* carrier = Controller<ItemCarryController>();
  if (demand == nullptr || demand->IsTreated() || carrier == nullptr)
    return false;
  const RequirementMap& required = demand->GetRequiredItems();
  SetTargetDispenser(required);
  stations::BaseDispenser* dispenser = supplierDispenser_.Get();
  if (dispenser == nullptr)
    return false;

  int amount = carrier->GetRemainingCapacity();
  // The amount is the smaller of free room and need: room for 4 and a need of 2 gives 2. A
  // negative requirement sets no limit, so the room of 4 stands.
  if (auto found = required.find(targetItemType_); found != required.end() && found->second >= 0)
    amount = std::min(amount, found->second);
  requireItemAmount_ = amount;
  // The dispenser may grant less than was asked. The demand is told the granted number only, so
  // that it does not count on items nobody has reserved.
  preOrderAmount_ = dispenser->MarkItemOrdered(targetItemType_, amount);
  demand->MarkItemPreparing(targetItemType_, preOrderAmount_);
  target->MarkAsBusy(true);
  job_ = ItemJob{target, dispenser, targetItemType_, preOrderAmount_, preOrderAmount_, 0, true};
  Walk(move_, dispenser->GetPickupPosition());
  return true;
}

void PickItemStateBehaviour::Tick() {
  if (!job_.open)
    return;
  world::ObjectBrain* target = job_.target.Get();
  IObjectDemand* demand = DemandOf(target);
  stations::BaseDispenser* dispenser = job_.dispenser.Get();
  // The trip goes on only while the animal waits untreated and the dispenser can still give the
  // item. Otherwise the worker turns back, and OnStateDisabled returns the reservations.
  if (target == nullptr || dispenser == nullptr ||
      target->GetObjectStateMachineController().CurrentState() !=
          ObjectState::WaitingForTreatment ||
      demand == nullptr || demand->IsTreated() || !dispenser->CanPickItem(targetItemType_)) {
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
  stations::BaseDispenser* dispenser = job_.dispenser.Get();
  if (carrier != nullptr && job_.open && dispenser != nullptr) {
    int count = requireItemAmount_;
    // A shortfall is requested again on arrival. With 4 wanted and 3 granted, 1 more is ordered;
    // if it is granted, 4 pickups are tried and the job's reserved count becomes 4.
    if (preOrderAmount_ < requireItemAmount_) {
      const int more =
          dispenser->MarkItemOrdered(targetItemType_, requireItemAmount_ - preOrderAmount_);
      count = preOrderAmount_ + more;
      job_.reserved += more;
    }
    // Counting before and after the pickups shows how many really reached the hands. Items of the
    // type held earlier are left out of picked but included in carried, the number the demand is
    // told to expect.
    const int before = CarriedOfType();
    for (int i = 0; i < count; ++i)
      dispenser->OnItemPicked(*carrier, targetItemType_, false).Forget();
    const int carried = CarriedOfType();
    job_.picked = std::max(0, carried - before);
    // The demand was told preOrderAmount_, so only the difference is sent: 3 announced and 2
    // carried gives -1.
    if (carried != preOrderAmount_) {
      if (auto* demand = DemandOf(job_.target.Get())) {
        demand->MarkItemPreparing(targetItemType_, carried - preOrderAmount_);
        job_.preparing = carried;
      }
    }
  }
  auto* deliver = dynamic_cast<DeliverItemStateBehaviour*>(
      StateMachineController()->GetState(ObjectState::DeliveringItem));
  if (deliver != nullptr) {
    // The delivering state reads its target on activation, so the target and the job must be set
    // before SetState. The same goes for handedOver_, or OnStateDisabled would release a job that
    // the delivery has yet to settle.
    deliver->SetTargetObjectDemand(job_.target.Get());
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

void PickItemAllZoneStateBehaviour::SetTargetDispenser(const RequirementMap& required) {
  const scene::LevelController* levels = scene::LevelController::GetInstance();
  // supplierDispenser_ then stays null, as OnStateActivated left it, and InitialiseTargetItem
  // gives up.
  if (levels == nullptr)
    return;
  auto [dispenser, itemType] = levels->GetAllZoneDispenser(required);
  supplierDispenser_ = dispenser;
  targetItemType_ = itemType;
}

// ---- DeliveringItem ----

void DeliverItemStateBehaviour::SetTargetObjectDemand(world::ObjectBrain* brain) {
  customerObjectBrain_ = brain;
  isAnimalLinked_ = true;
}

bool DeliverItemStateBehaviour::TargetAlive() const {
  return customerObjectBrain_.IsAlive();
}

void DeliverItemStateBehaviour::OnStateRegistered() {
  MakeWalk(move_, true, false, [this] { OnArriveTarget(); });
}

void DeliverItemStateBehaviour::OnStateActivated() {
  // Starting from zero means that leaving before arrival releases the whole job as unused.
  taken_ = 0;
  if (!isAnimalLinked_ || !TargetAlive()) {
    SetState(ObjectState::ReturnToWaiting);
    return;
  }
  world::ObjectBrain* target = customerObjectBrain_.Get();
  IObjectDemand* demand = DemandOf(target);
  Walk(move_, demand != nullptr ? demand->GetDemandPosition() : target->transform().position());
}

void DeliverItemStateBehaviour::Tick() {
  if (!isAnimalLinked_)
    return;
  world::ObjectBrain* target = customerObjectBrain_.Get();
  // An animal that is gone or no longer waiting ends the trip. ReturnToWaiting then drops the
  // items still in hand.
  if (target == nullptr ||
      target->GetObjectStateMachineController().CurrentState() != ObjectState::WaitingForTreatment)
    SetState(ObjectState::ReturnToWaiting);
}

void DeliverItemStateBehaviour::OnArriveTarget() {
  auto* carrier = Controller<ItemCarryController>();
  world::ObjectBrain* target = customerObjectBrain_.Get();
  if (carrier != nullptr && target != nullptr) {
    target->MarkAsBusy(false);
    if (IObjectDemand* demand = DemandOf(target)) {
      // The number taken is read from the shrinking list: 5 items before and 3 after gives 2,
      // which OnStateDisabled passes to Release.
      const int before = static_cast<int>(carrier->CarryingItemsList().size());
      demand->TreatAllRequirements(*carrier);
      taken_ = before - static_cast<int>(carrier->CarryingItemsList().size());
    }
  }
  SetState(ObjectState::ReturnToWaiting);
}

void DeliverItemStateBehaviour::OnStateDisabled() {
  StopMovement();
  // Both a finished and an abandoned delivery settle the job here. The pointer and the link are
  // then cleared, so an activation without a new target goes straight to ReturnToWaiting.
  if (job_ != nullptr)
    job_->Release(taken_);
  job_ = nullptr;
  customerObjectBrain_ = nullptr;
  isAnimalLinked_ = false;
}

}  // namespace zorrel::world
