// The state behaviours of hired workers (nurses, cashiers, technicians): wait and ask for work,
// go back to waiting, take a waiting animal to a free table or set a treated one down for its
// courier, fetch what a demand needs from a dispenser and bring it. The choice of work belongs
// to the worker's treat-demand component; these carry it out.
#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "world/demands/IInputRequirement.h"
#include "world/states/ActorStateBehaviour.h"

namespace zorrel::scene {
class TableBehaviour;
}
namespace zorrel::stations {
class BaseDispenser;
}

namespace zorrel::world {

class ServerWaitingStateBehaviour : public ActorStateBehaviour {
 public:
  // Configured in the template.
  float MIN_DELAY_BEFORE_ACTION = 2;
  float MAX_DELAY_BEFORE_ACTION = 3;

  void OnStateActivated() override;
  void Tick() override;
  void OnColliderEntered(engine::Collider& other) override;

 private:
  float actionTime_ = 0;
};
ZORREL_REFLECT_CLASS(ServerWaitingStateBehaviour, (reflect::Base<ActorStateBehaviour>),
                     MIN_DELAY_BEFORE_ACTION, MAX_DELAY_BEFORE_ACTION)

class ReturnToWaitingStateBehaviour : public ActorStateBehaviour {
 public:
  void OnStateRegistered() override;
  void OnStateActivated() override;

 private:
  MoveToTargetPositionSignal move_;
};
ZORREL_REFLECT_CLASS(ReturnToWaitingStateBehaviour, (reflect::Base<ActorStateBehaviour>))

class PickCustomerStateBehaviour : public ActorStateBehaviour {
 public:
  static constexpr float PATH_CALCULATION_COOLDOWN = 0.5f;

  world::ObjectBrain* TargetCustomer() const { return targetCustomerObjectBrain_.Get(); }

  void OnStateRegistered() override;
  void OnStateActivated() override;
  void OnStateDisabled() override;
  void Tick() override;

 private:
  void InitialiseTargetAnimal();
  void CalculatePathToAnimal();
  void OnArriveTarget();
  bool TargetPicked() const;

  bool isAnimalFound_ = false;
  engine::Ref<world::ObjectBrain> targetCustomerObjectBrain_;
  float lastCalculationTime_ = 0;
  MoveToTargetPositionSignal move_;
};
ZORREL_REFLECT_CLASS(PickCustomerStateBehaviour, (reflect::Base<ActorStateBehaviour>))

class DeliverSicknessCustomerStateBehaviour : public ActorStateBehaviour {
 public:
  static constexpr float PATH_CALCULATION_COOLDOWN = 0.5f;

  scene::TableBehaviour* TargetTable() const { return targetTableBehaviour_; }

  void OnStateRegistered() override;
  void OnStateActivated() override;
  void OnStateDisabled() override;
  void Tick() override;

 private:
  void InitialiseTargetTable();
  void CalculatePathToTable();
  void OnArriveTarget();

  bool isTableFound_ = false;
  scene::TableBehaviour* targetTableBehaviour_ = nullptr;
  float lastCalculationTime_ = 0;
  MoveToTargetPositionSignal move_;
};
ZORREL_REFLECT_CLASS(DeliverSicknessCustomerStateBehaviour, (reflect::Base<ActorStateBehaviour>))

class DeliverTreatedCustomerStateBehaviour : public ActorStateBehaviour {
 public:
  void OnStateRegistered() override;
  void OnStateActivated() override;

 private:
  MoveToTargetPositionSignal move_;
};
ZORREL_REFLECT_CLASS(DeliverTreatedCustomerStateBehaviour, (reflect::Base<ActorStateBehaviour>))

// What a worker's item job has reserved, so that a job that ends short gives it back: the items
// marked as being fetched at the demand, the items reserved at the dispenser, and the target's
// busy mark.
struct ItemJob {
  engine::Ref<world::ObjectBrain> target;
  engine::Ref<stations::BaseDispenser> dispenser;
  std::string itemType;
  int preparing = 0;  // marked at the demand
  int reserved = 0;   // reserved at the dispenser
  int picked = 0;     // taken from the dispenser
  bool open = false;

  // Gives back what the demand did not take (`taken` of the preparing count).
  void Release(int taken);
};

class DeliverItemStateBehaviour;

class PickItemStateBehaviour : public ActorStateBehaviour {
 public:
  stations::BaseDispenser* SupplierDispenser() const { return supplierDispenser_.Get(); }
  const std::string& TargetItemType() const { return targetItemType_; }
  int RequireItemAmount() const { return requireItemAmount_; }
  int PreOrderAmount() const { return preOrderAmount_; }

  void OnStateRegistered() override;
  void OnStateActivated() override;
  void OnStateDisabled() override;
  void Tick() override;

 protected:
  // Sets the dispenser and item type for the required items (item id to count).
  virtual void SetTargetDispenser(const RequirementMap& required);

  engine::Ref<stations::BaseDispenser> supplierDispenser_;
  std::string targetItemType_;

 private:
  bool InitialiseTargetItem();
  void OnArriveTarget();
  int CarriedOfType() const;

  int requireItemAmount_ = 0;
  int preOrderAmount_ = 0;
  // The demand's brain and the dispenser are the job's.
  ItemJob job_;
  bool handedOver_ = false;
  MoveToTargetPositionSignal move_;
};
ZORREL_REFLECT_CLASS(PickItemStateBehaviour, (reflect::Base<ActorStateBehaviour>))

// A worker serving every zone of the level: it fetches from the first zone, in level order,
// that has a dispenser for the demand.
// The live level controller answers, so a pooled worker never keeps one of an unloaded level.
class PickItemAllZoneStateBehaviour : public PickItemStateBehaviour {
 protected:
  void SetTargetDispenser(const RequirementMap& required) override;
};
ZORREL_REFLECT_CLASS(PickItemAllZoneStateBehaviour, (reflect::Base<PickItemStateBehaviour>))

class DeliverItemStateBehaviour : public ActorStateBehaviour {
 public:
  world::ObjectBrain* CustomerObjectBrain() const { return customerObjectBrain_.Get(); }
  bool IsAnimalLinked() const { return isAnimalLinked_; }

  void SetTargetObjectDemand(world::ObjectBrain* brain);
  // The item job that brought the items; it is settled when this state ends.
  void SetItemJob(ItemJob* job) { job_ = job; }

  void OnStateRegistered() override;
  void OnStateActivated() override;
  void OnStateDisabled() override;
  void Tick() override;

 private:
  void OnArriveTarget();
  bool TargetAlive() const;

  engine::Ref<world::ObjectBrain> customerObjectBrain_;
  bool isAnimalLinked_ = false;
  ItemJob* job_ = nullptr;
  int taken_ = 0;
  MoveToTargetPositionSignal move_;
};
ZORREL_REFLECT_CLASS(DeliverItemStateBehaviour, (reflect::Base<ActorStateBehaviour>))

}  // namespace zorrel::world
