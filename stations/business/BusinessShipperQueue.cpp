/*
 * Runs a two-state cycle for a single courier, with timeElapse_ as the shared clock: when it runs
 * out, Update sends the courier in or away depending on the state. Arrival is not timed here; the
 * go-in clip has to send its message, and ShipperGoIn then flips the state, spawns the order and
 * starts the count-down. isPlaying_ covers only the trip in, from departure to that message. The
 * purchase point's Opened state also starts a trip, and a claimed order opens the next popup.
 */
#include "stations/business/BusinessShipperQueue.h"

#include <fmt/format.h>

#include "core/reflection/ContainerUtils.h"
#include "platform/animation/Messages.h"
#include "platform/animation/Timeline.h"
#include "platform/di/Container.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "scene/blueprint/BusinessModelRecord.h"
#include "scene/records/LevelProgressionData.h"
#include "scene/spawners/MultipleDemandHumanCustomerSpawner.h"
#include "screens/IScreenManager.h"
#include "stations/business/BusinessPurchaseObject.h"
#include "stations/orders/OnlineOrderPopups.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  engine::ComponentRegistry::Global().Register<BusinessShipperQueue>();
  // The message is found by this string, so it has to stay equal to the one the go-in clip sends.
  animation::MessageRegistry::Register<BusinessShipperQueue>("ShipperGoIn",
                                                             &BusinessShipperQueue::ShipperGoIn);
  return true;
}();
}  // namespace

void BusinessShipperQueue::Initialize() {
  if (screenManager == nullptr) {
    if (di::Container* container = core::ContainerUtils::TryGetCurrentContainer())
      screenManager = container->TryResolve<screens::IScreenManager>();
  }
  BusinessModelBrain* hub = ObjectBrain();
  if (hub == nullptr)
    return;
  if (shipperBrain != nullptr)
    shipperBrain->Initialise(hub->Zone());
  // Data or a record of another kind leaves these pointers null. The cycle tolerates that: the
  // spawner is not bound here and both waiting times become 0.
  onlineOrderModelData_ = dynamic_cast<scene::OnlineOrderModelData*>(hub->BusinessModelData());
  onlineOrderRecord_ = onlineOrderModelData_ != nullptr
                           ? dynamic_cast<const scene::OnlineOrderRecord*>(
                                 onlineOrderModelData_->BusinessModelRecord())
                           : nullptr;
  spawner_ = dynamic_cast<scene::OnlineOrderCustomerSpawner*>(hub->HumanCustomerSpawner());
  if (spawner_ != nullptr && onlineOrderRecord_ != nullptr)
    spawner_->BindData(*onlineOrderRecord_);

  claimed_ =
      OnlineOrderPopupPresenter::OnClaimOnlineOrder().Subscribe([this] { OpenNextOrderScreen(); });
  // Cleared first, so a hub without a purchase point does not keep the subscription of an earlier
  // initialisation.
  pointState_ = {};
  if (auto* point = hub->GetComponent<BusinessPurchaseObject>(); point != nullptr && point->Data) {
    pointState_ = point->Data->State.Subscribe([this](scene::PoiState state) {
      if (state == scene::PoiState::Opened)
        PlayShipperGoIn();
    });
  }
}

// Stops before swapping the asset and rewinds to 0, so a clip starts from its beginning even if
// the other one was cut short.
void BusinessShipperQueue::PlayClip(const std::shared_ptr<animation::TimelineAsset>& clip) {
  if (timelinePlayer == nullptr)
    return;
  timelinePlayer->Stop();
  timelinePlayer->playableAsset = clip;
  timelinePlayer->SetTime(0);
  timelinePlayer->Play();
}

bool BusinessShipperQueue::PlayShipperGoIn() {
  if (currentState_ != QueueState::ShipperOut || isPlaying_)
    return false;
  // The state stays ShipperOut during the trip; this flag is what refuses a second departure and
  // holds Update's clock.
  isPlaying_ = true;
  PlayClip(goInClip);
  return true;
}

void BusinessShipperQueue::ShipperGoIn() {
  // A late or repeated message finds the flag down and is ignored, so one trip spawns one order.
  if (!isPlaying_)
    return;
  isPlaying_ = false;
  currentState_ = QueueState::ShipperIn;
  if (spawner_ != nullptr)
    spawner_->SpawnRandomCustomer().Forget();
  isCustomerReady_.SetValue(true);
  // Without a record the clock is 0 and Update leaves it alone, so the courier stays until
  // RemoveCustomer sends it away.
  timeElapse_ = onlineOrderRecord_ != nullptr ? onlineOrderRecord_->OnlineOrderCountDown : 0;
}

void BusinessShipperQueue::PlayShipperGoAway() {
  if (currentState_ != QueueState::ShipperIn)
    return;
  isCustomerReady_.SetValue(false);
  // The state flips at departure, not at the clip's end, so the wait overlaps the go-out clip:
  // with a wait of 30 and a clip of 2 seconds, 28 remain once the courier is gone.
  currentState_ = QueueState::ShipperOut;
  timeElapse_ = onlineOrderRecord_ != nullptr ? onlineOrderRecord_->OnlineOrderTimeToNext : 0;
  PlayClip(goOutClip);
}

void BusinessShipperQueue::OpenNextOrderScreen() {
  if (screenManager == nullptr) {
    engine::Debug::LogError(
        fmt::format("[BusinessShipperQueue] {0} has no screen manager for the next order",
                    gameObject().name()));
    return;
  }
  NextOnlineOrderModel model;
  model.queue = this;
  model.inputRequirements = spawner_ != nullptr ? spawner_->InputRequirements() : nullptr;
  model.record = onlineOrderRecord_;
  model.data = onlineOrderModelData_;
  // The popup receives the time left at this moment as a copied value.
  model.timeElapse = timeElapse_;
  screenManager->OpenScreen<NextOnlineOrderPopupPresenter>(std::move(model)).Forget();
}

void BusinessShipperQueue::Update() {
  // Keeps a spent clock from firing again: 0.01 left minus a frame of 0.02 gives -0.01 and
  // triggers once, then later frames return here until a new time is set.
  if (timeElapse_ <= 0 || isPlaying_)
    return;
  timeElapse_ -= engine::Time::deltaTime();
  if (timeElapse_ > 0)
    return;
  if (currentState_ == QueueState::ShipperOut)
    PlayShipperGoIn();
  else
    PlayShipperGoAway();
}

void BusinessShipperQueue::OnDestroy() {
  // Both handlers capture this object, so they must be released with it.
  claimed_ = {};
  pointState_ = {};
}

}  // namespace zorrel::stations
