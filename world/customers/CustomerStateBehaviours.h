// The state behaviours of the actors that come to be served: customers standing or waiting (and
// growing impatient), sick animals waiting to be picked up, strolling in the waiting area, lying
// on a table until the player stands still by them, and leaving once treated; shoppers choosing
// a queue table or a selling station, couriers joining their online-order station.
#pragma once

#include <string>

#include "core/tween/TweenCase.h"
#include "platform/engine/Subscription.h"
#include "world/states/ActorStateBehaviour.h"

namespace zorrel::world {

class HumanObjectBrain;

class ObjectIdleStateBehaviour : public ActorStateBehaviour {
 public:
  // Configured in the template (seconds).
  float angryWaitingTime = 15;
  float sadIdleMinWaitingTime = 5;
  float sadIdleMaxWaitingTime = 8;

  void OnStateActivated() override;
  void OnStateDisabled() override;
  void Tick() override;

 private:
  HumanObjectBrain* humanObjectBrain_ = nullptr;
  float waitingTime_ = 0;
  float sadIdleWaitingTime_ = 0;
};
ZORREL_REFLECT_CLASS(ObjectIdleStateBehaviour, (reflect::Base<ActorStateBehaviour>),
                     angryWaitingTime, sadIdleMinWaitingTime, sadIdleMaxWaitingTime)

class ObjectWaitToPickUpStateBehaviour : public ActorStateBehaviour {
 public:
  void OnStateActivated() override;
  void OnColliderEntered(engine::Collider& other) override;
  void OnColliderExited(engine::Collider& other) override;
};
ZORREL_REFLECT_CLASS(ObjectWaitToPickUpStateBehaviour, (reflect::Base<ActorStateBehaviour>))

class ObjectWalkAroundWaitingPointStateBehaviour : public ActorStateBehaviour {
 public:
  void OnStateRegistered() override;
  void OnStateActivated() override;
  void Tick() override;
  void OnColliderEntered(engine::Collider& other) override;
  void OnColliderExited(engine::Collider& other) override;

 private:
  void NewStroll();

  float lastPathGeneratedTime_ = -3.4e38f;
  MoveToTargetPositionSignal move_;
};
ZORREL_REFLECT_CLASS(ObjectWalkAroundWaitingPointStateBehaviour,
                     (reflect::Base<ActorStateBehaviour>))

class ObjectPlacedOnTableStateBehaviour : public ActorStateBehaviour {
 public:
  // Configured in the template: how long the player stands still before items go over.
  float waitTimeBeforePlacing = 0.2f;

  bool IsPlayerEnterZone() const { return isPlayerEnterZone_; }

  void OnStateActivated() override;
  void OnStateDisabled() override;
  void OnColliderEntered(engine::Collider& other) override;
  void OnColliderExited(engine::Collider& other) override;

 private:
  void CheckPlaceItem(bool stopped);
  void StopPlacingItem();
  void PlaceItem(engine::Collider& collider);
  void ForgetPlayer();

  bool isPlayerEnterZone_ = false;
  engine::Ref<engine::Collider> player_;
  core::TweenCasePtr placeItemTween_;
  Subscription stopMoving_;
};
ZORREL_REFLECT_CLASS(ObjectPlacedOnTableStateBehaviour, (reflect::Base<ActorStateBehaviour>),
                     waitTimeBeforePlacing)

class ObjectLeavingStateBehaviour : public ActorStateBehaviour {
 public:
  // Configured in the template.
  bool leavingWithAnimation = true;

  void OnStateRegistered() override;
  void OnStateActivated() override;
  void OnStateDisabled() override;

 private:
  void CallShipperWithHearts();

  core::TweenCasePtr heightTween_;
  core::TweenCasePtr moveTween_;
  MoveToTargetPositionSignal move_;
};
ZORREL_REFLECT_CLASS(ObjectLeavingStateBehaviour, (reflect::Base<ActorStateBehaviour>),
                     leavingWithAnimation)

class GotoQueueTableStateBehaviour : public ActorStateBehaviour {
 public:
  void OnStateActivated() override;
};
ZORREL_REFLECT_CLASS(GotoQueueTableStateBehaviour, (reflect::Base<ActorStateBehaviour>))

// Shared by the shoppers and the couriers that join a station: a search retried every second
// while the state lasts.
class RetryingStationSearchBehaviour : public ActorStateBehaviour {
 public:
  static constexpr float RETRY_DELAY = 1;

  void OnStateActivated() override;
  void OnStateDisabled() override;

 protected:
  // True when the actor joined a station.
  virtual bool TryJoin() = 0;

 private:
  void Search();
  core::TweenCasePtr recycleTween_;
};
ZORREL_REFLECT_CLASS(RetryingStationSearchBehaviour,
                     (reflect::Base<ActorStateBehaviour>, reflect::Abstract))

class ShopperPickItemBusinessModelStateBehaviour : public RetryingStationSearchBehaviour {
 protected:
  bool TryJoin() override;
};
ZORREL_REFLECT_CLASS(ShopperPickItemBusinessModelStateBehaviour,
                     (reflect::Base<RetryingStationSearchBehaviour>))

// A customer carrying items: it joins the shortest queue among the open business stations that
// ask for an item it carries.
class GotoBusinessModelStateBehaviour : public RetryingStationSearchBehaviour {
 protected:
  bool TryJoin() override;
};
ZORREL_REFLECT_CLASS(GotoBusinessModelStateBehaviour,
                     (reflect::Base<RetryingStationSearchBehaviour>))

class ShipperPickItemBusinessModelStateBehaviour : public RetryingStationSearchBehaviour {
 public:
  world::ObjectBrain* BusinessModel() const { return businessModel_; }
  const std::string& TargetItemType() const { return targetItemType_; }
  void OnStateActivated() override;

 protected:
  bool TryJoin() override;

 private:
  world::ObjectBrain* businessModel_ = nullptr;
  std::string targetItemType_;
};
ZORREL_REFLECT_CLASS(ShipperPickItemBusinessModelStateBehaviour,
                     (reflect::Base<RetryingStationSearchBehaviour>))

}  // namespace zorrel::world
