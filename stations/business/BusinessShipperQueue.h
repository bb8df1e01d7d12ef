// The courier of an online-order station, its one customer: it comes in on the go-in clip, waits
// for its order while a count-down runs, and goes away on the go-out clip when it is served or
// the time is up; after the time to the next order it comes in again. Claiming an order's reward
// shows the next order in its popup.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/rx/ReactiveProperty.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/IBusinessCustomerManager.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::animation {
class TimelineAsset;
class TimelinePlayer;
}  // namespace zorrel::animation
namespace zorrel::scene {
struct OnlineOrderRecord;
class OnlineOrderModelData;
class OnlineOrderCustomerSpawner;
}  // namespace zorrel::scene
namespace zorrel::screens {
class IScreenManager;
}

namespace zorrel::stations {

class BusinessShipperQueue : public world::BaseInitObjectController<BusinessModelBrain>,
                             public IBusinessCustomerManager {
 public:
  enum class QueueState { ShipperIn = 0, ShipperOut = 1 };

  // Configured in the scene: the courier, the station's timeline player and its two clips.
  world::ObjectBrain* shipperBrain = nullptr;
  animation::TimelinePlayer* timelinePlayer = nullptr;
  std::shared_ptr<animation::TimelineAsset> goInClip;
  std::shared_ptr<animation::TimelineAsset> goOutClip;
  // Taken from the scene's container when the queue initialises (one already set is kept).
  screens::IScreenManager* screenManager = nullptr;

  QueueState currentState() const { return currentState_; }
  bool isPlaying() const { return isPlaying_; }
  float timeElapse() const { return timeElapse_; }
  void SetTimeElapse(float seconds) { timeElapse_ = seconds; }
  scene::OnlineOrderModelData* onlineOrderModelData() const { return onlineOrderModelData_; }
  const scene::OnlineOrderRecord* onlineOrderRecord() const { return onlineOrderRecord_; }
  scene::OnlineOrderCustomerSpawner* onlineOrderCustomerSpawner() const { return spawner_; }

  // IBusinessCustomerManager: the courier is the only customer and never queues.
  void AddNewCustomer(world::ObjectBrain& /*customer*/) override {}
  int GetCurrentNumberCustomer() const override { return 0; }
  world::ObjectBrain* GetNextCustomer() override { return shipperBrain; }
  // Served: the courier goes away.
  void RemoveCustomer(world::ObjectBrain& /*customer*/) override { PlayShipperGoAway(); }
  const rx::ReactiveProperty<bool>& IsCustomerReady() const override { return isCustomerReady_; }
  EventSink<world::ObjectBrain&> OnAddNewCustomer() override { return onAddNewCustomer_.Sink(); }

  // The courier sets off on the go-in clip; only while it is away and not already coming.
  // Answers whether it set off.
  bool PlayShipperGoIn();
  // The go-in clip's signal: the courier has arrived and its order starts (only while the clip
  // plays).
  void ShipperGoIn();
  // The courier leaves on the go-out clip (only while it is in).
  void PlayShipperGoAway();
  // The popup of the order the next courier brings.
  void OpenNextOrderScreen();

  void Update() override;
  void OnDestroy() override;

  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<IBusinessCustomerManager>(out);
  }

 protected:
  void Initialize() override;

 private:
  void PlayClip(const std::shared_ptr<animation::TimelineAsset>& clip);

  QueueState currentState_ = QueueState::ShipperOut;
  bool isPlaying_ = false;
  float timeElapse_ = 0;
  rx::ReactiveProperty<bool> isCustomerReady_{false};
  Event<world::ObjectBrain&> onAddNewCustomer_;
  scene::OnlineOrderModelData* onlineOrderModelData_ = nullptr;
  const scene::OnlineOrderRecord* onlineOrderRecord_ = nullptr;
  scene::OnlineOrderCustomerSpawner* spawner_ = nullptr;
  Subscription claimed_;
  Subscription pointState_;
};
ZORREL_REFLECT(BusinessShipperQueue, shipperBrain, timelinePlayer, (goInClip, reflect::NotSaved{}),
               (goOutClip, reflect::NotSaved{}))

}  // namespace zorrel::stations
