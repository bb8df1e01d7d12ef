// The couriers' state behaviours: one walks in with sick animals, sets them down in the zone's
// placing area and leaves; one fetches a treated animal or an item case and leaves with it; and
// leaving walks the courier out and gives it back to its pool.
#pragma once

#include <memory>

#include "core/tween/TweenCase.h"
#include "platform/engine/Ref.h"
#include "world/states/ActorStateBehaviour.h"

namespace zorrel::world {

class ItemStorageCase;
class CustomerObjectBrain;

class ShipperDeliveringStateBehaviour : public ActorStateBehaviour {
 public:
  void OnStateRegistered() override;
  void OnStateActivated() override;
  void OnStateDisabled() override;
  void OnColliderEntered(engine::Collider& other) override;
  void OnColliderExited(engine::Collider& other) override;

 private:
  void WalkToPlace();
  engine::Transform* transform_ = nullptr;
  core::TweenCasePtr rotationTweenCase_;
  MoveToTargetPositionSignal move_;
};
ZORREL_REFLECT_CLASS(ShipperDeliveringStateBehaviour, (reflect::Base<ActorStateBehaviour>))

class ShipperLeavingStateBehaviour : public ActorStateBehaviour {
 public:
  void OnStateRegistered() override;
  void OnStateActivated() override;
  void OnStateDisabled() override;

 private:
  void OnArrive();
  core::TweenCasePtr scaleTween_;
  MoveToTargetPositionSignal move_;
};
ZORREL_REFLECT_CLASS(ShipperLeavingStateBehaviour, (reflect::Base<ActorStateBehaviour>))

class ShipperPickingItemStateBehaviour : public ActorStateBehaviour {
 public:
  static constexpr float PATH_RECALCULATION_DELAY = 0.3f;

  // The case to fetch (set by the item carrier before it enters PickingItem).
  ItemStorageCase* itemStorage = nullptr;

  // The case to fetch, handed over whole: it joins the courier's stack on arrival.
  void SetItem(std::unique_ptr<ItemStorageCase> itemCase);
  bool IsItemPicked() const { return isItemPicked_; }

  void OnStateRegistered() override;
  void OnStateActivated() override;
  void OnStateDisabled() override;
  void Tick() override;

 private:
  void RecalculatePath();
  void OnArrive();

  std::unique_ptr<ItemStorageCase> ownedItem_;
  float pathRecalculationTime_ = 0;
  bool isItemPicked_ = false;
  core::TweenCasePtr leaveTween_;
  MoveToTargetPositionSignal move_;
};
ZORREL_REFLECT_CLASS(ShipperPickingItemStateBehaviour, (reflect::Base<ActorStateBehaviour>))

class ShipperPickingObjectStateBehaviour : public ActorStateBehaviour {
 public:
  static constexpr float PATH_RECALCULATION_DELAY = 0.3f;

  // The customer to fetch (set by the animal carrier before it enters PickingCustomerObject).
  engine::Ref<CustomerObjectBrain> objectBrain;

  void SetAnimal(CustomerObjectBrain* customer);
  bool IsAnimalPicked() const { return isAnimalPicked_; }

  void OnStateRegistered() override;
  void OnStateActivated() override;
  void OnStateDisabled() override;
  void Tick() override;

 private:
  void RecalculatePath();
  void OnArrive();

  float pathRecalculationTime_ = 0;
  bool isAnimalPicked_ = false;
  core::TweenCasePtr leaveTween_;
  MoveToTargetPositionSignal move_;
};
ZORREL_REFLECT_CLASS(ShipperPickingObjectStateBehaviour, (reflect::Base<ActorStateBehaviour>))

}  // namespace zorrel::world
