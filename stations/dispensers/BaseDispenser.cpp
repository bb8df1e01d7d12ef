/*
 * Runs the player's pick-up loop as a small state machine: a cycle waits for an item, runs the
 * bar, hands the item over and schedules the next cycle. Bar callbacks and awaited picks carry the
 * cycle number they began with, and each stop or restart bumps that number, so late results are
 * dropped. Derived dispensers decide what is on offer and how it is handed over by overriding the
 * order, check and pick methods.
 */
#include "stations/dispensers/BaseDispenser.h"

#include <fmt/format.h>

#include "core/reflection/ContainerUtils.h"
#include "core/template/audio/AudioController.h"
#include "core/template/pools/Pool.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "scene/blueprint/IPurchaseObjectRecord.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/items/ItemController.h"
#include "scene/records/LevelProgressionData.h"
#include "scene/views/AssetViewHolder.h"
#include "stations/flow/InteractableZoneBehaviour.h"
#include "stations/flow/ItemCaseFactory.h"
#include "stations/indicators/WaitingIndicatorBehaviour.h"
#include "world/carrying/IItemCarrying.h"
#include "world/carrying/ItemStorageCase.h"
#include "world/player/PlayerController.h"

namespace zorrel::stations {

namespace {
// Shared by Invoke and CancelInvoke, so stopping the loop also drops a next cycle that is still
// waiting out its delay.
constexpr const char* kNextCycle = "StartPickupCycle";
constexpr float kNextCycleDelay = 0.1f;
}  // namespace

BaseDispenser::BaseDispenser() {
  SetTicking(false);
}

BaseDispenser::~BaseDispenser() = default;

// ---- set-up ----

void BaseDispenser::InjectAndOwnZone() {
  if (ItemController == nullptr) {
    if (di::Container* container = core::ContainerUtils::TryGetCurrentContainer())
      ItemController = container->TryResolve<scene::ItemController>();
  }
  if (InteractableZoneBehaviour* zone = interactableZoneBehaviour.Get())
    zone->interactableZone = static_cast<IInteractableZone*>(this);
}

void BaseDispenser::HidePickupIndicator() {
  if (WaitingIndicatorBehaviour* bar = pickupIndicatorBehaviour.Get())
    bar->gameObject().SetActive(false);
}

void BaseDispenser::Initialise() {
  InjectAndOwnZone();
  HidePickupIndicator();
  // The Opened state has to be in place before InitialisePoiState, which starts from the state it
  // finds.
  if (Data != nullptr) {
    const scene::IPurchaseObjectRecord* record = Data->Record();
    if (record != nullptr && record->IsPermanentOpened())
      Data->State.SetValue(scene::PoiState::Opened);
  }
  // Shows the pad of a point not yet bought, and follows its state from here on.
  InitialisePoiState();
}

glm::vec3 BaseDispenser::GetPickupPosition() const {
  if (InteractableZoneBehaviour* zone = interactableZoneBehaviour.Get())
    return zone->transform().position();
  return transform().position();
}

// ---- the pick-up loop ----

world::PlayerController* BaseDispenser::PlayerControllerInZone() const {
  return playerController_.Get();
}

// Asks the player's brain for a carrying controller first, then falls back to a component on the
// player. Null when no player is held or neither source has a carrier, so callers must check.
world::IItemCarrying* BaseDispenser::PlayerCarrier() const {
  world::PlayerController* player = playerController_.Get();
  if (player == nullptr)
    return nullptr;
  if (world::HumanObjectBrain* brain = player->ObjectBrain()) {
    if (auto* carrier = brain->GetController<world::IItemCarrying>())
      return carrier;
  }
  return player->GetComponent<world::IItemCarrying>();
}

void BaseDispenser::OnZoneEnter(world::PlayerController& player) {
  if (!IsOpen())
    return;
  playerController_ = &player;
  isPlayerEnteredZone_ = true;
  world::IItemCarrying* carrier = PlayerCarrier();
  if (carrier != nullptr && carrier->HasFreeSpace())
    StartPickupCycle();
  else
    player.SpawnMaxText();
}

// The player reference is kept, which lets EnableDispenser start a cycle later for the same
// player; the cleared flag is what prevents follow-up cycles.
void BaseDispenser::OnZoneExit(world::PlayerController& /*player*/) {
  if (!IsOpen())
    return;
  isPlayerEnteredZone_ = false;
  StopPickLoop();
}

void BaseDispenser::EnableDispenser() {
  StartPickupCycle();
}

void BaseDispenser::StopPickLoop() {
  if (WaitingIndicatorBehaviour* bar = pickupIndicatorBehaviour.Get()) {
    if (bar->IsActive())
      bar->Disable();
  }
  CancelInvoke(kNextCycle);
  EndCycleWithoutPick();
}

// Gives an order back only from BarRunning. While waiting nothing has been ordered yet, and while
// picking the item belongs to FinishPick, which settles it itself. The state, the number and
// cycleItem_ are all updated before ReleaseOrderedItem runs, so an override already sees a
// finished cycle.
void BaseDispenser::EndCycleWithoutPick() {
  const CycleState was = cycleState_;
  SetCycleState(CycleState::Idle);
  ++cycle_;
  if (was == CycleState::BarRunning) {
    std::string item = std::move(cycleItem_);
    cycleItem_.clear();
    ReleaseOrderedItem(item);
  }
}

// The state is changed only through this method, which keeps ticking in step with it.
void BaseDispenser::SetCycleState(CycleState state) {
  cycleState_ = state;
  SetTicking(state == CycleState::WaitingForItem);
}

void BaseDispenser::StartPickupCycle() {
  // One cycle at a time: a new one ends the one before it (and gives its order back).
  if (WaitingIndicatorBehaviour* bar = pickupIndicatorBehaviour.Get()) {
    if (bar->IsActive())
      bar->Disable();
  }
  CancelInvoke(kNextCycle);
  EndCycleWithoutPick();
  ++cyclesStarted_;
  SetCycleState(CycleState::WaitingForItem);
  // Ordering at once lets an available item start its bar without waiting for a tick. With an
  // empty answer the state stays WaitingForItem and Update keeps asking.
  std::string item = OrderRandomSupplyItem();
  if (!item.empty())
    BeginBar(item);
}

void BaseDispenser::Update() {
  if (cycleState_ != CycleState::WaitingForItem)
    return;
  std::string item = OrderRandomSupplyItem();
  if (!item.empty())
    BeginBar(item);
}

void BaseDispenser::BeginBar(const std::string& itemType) {
  world::IItemCarrying* carrier = PlayerCarrier();
  if (carrier == nullptr) {
    // The item is already ordered, so the cycle passes through BarRunning just to make
    // EndCycleWithoutPick return it. Ending straight from WaitingForItem would lose the order.
    cycleItem_ = itemType;
    SetCycleState(CycleState::BarRunning);
    EndCycleWithoutPick();
    return;
  }
  cycleItem_ = itemType;
  SetCycleState(CycleState::BarRunning);
  float multiplier = 1;
  if (ItemController != nullptr) {
    if (const scene::ItemReplacementRecord* look =
            ItemController->GetItemCurrentLevelRecord(itemType))
      multiplier = look->PickupSpeedMultiplier;
  }
  // The multiplier scales time, so a larger value gives a longer bar: a carrier duration of 0.5
  // with a multiplier of 2 gives 1. Without a controller or a record the carrier's own duration
  // applies.
  const float duration = carrier->GetPickupDuration() * multiplier;
  const int cycle = cycle_;
  WaitingIndicatorBehaviour* bar = pickupIndicatorBehaviour.Get();
  // With no bar there is nothing to wait for, and the pick goes ahead immediately.
  if (bar == nullptr) {
    OnBarFinished(cycle);
    return;
  }
  bar->gameObject().SetActive(true);
  // The bar may finish after this component is gone, so the callback tests this reference before
  // it touches any member.
  engine::Ref<engine::Component> self(this);
  bar->Initialise(duration, [this, self, cycle] {
    if (self.Get() != nullptr)
      OnBarFinished(cycle);
  });
}

// Accepts a finished bar once, and only for the current cycle. If a bar began in cycle 4 and the
// player left, cycle_ is now 5 and the call is ignored; a repeated call within cycle 4 fails the
// state check, because the first one moved on to Picking.
void BaseDispenser::OnBarFinished(int cycle) {
  if (cycle != cycle_ || cycleState_ != CycleState::BarRunning)
    return;
  SetCycleState(CycleState::Picking);
  std::string item = cycleItem_;
  cycleItem_.clear();
  FinishPick(cycle, std::move(item)).Forget();
}

async::Task<> BaseDispenser::FinishPick(int cycle, std::string itemType) {
  engine::Ref<engine::Component> self(this);
  world::IItemCarrying* carrier = PlayerCarrier();
  // Stock can change while the bar runs, so availability is tested again here and a refused item
  // goes back.
  if (carrier == nullptr || !CanPickItem(itemType)) {
    ReleaseOrderedItem(itemType);
  } else {
    // The carrier can disappear during the await; reading it back through this reference yields
    // null instead of a dangling pointer.
    engine::Ref<world::IItemCarrying> alive(carrier);
    auto pick = OnItemPicked(*carrier, itemType, true);
    co_await pick;
    if (self.Get() == nullptr)
      co_return;
    carrier = alive.Get();
  }
  // The item itself may have been delivered; just the follow-up is skipped, since the state now
  // belongs to a newer cycle or a stop.
  if (cycle != cycle_)
    co_return;  // stopped (or restarted) while the item was on its way
  SetCycleState(CycleState::Idle);
  world::PlayerController* player = playerController_.Get();
  if (carrier != nullptr && carrier->HasFreeSpace()) {
    // Presence is tested when the delay ends, not when it starts. A cycle started by
    // EnableDispenser with nobody in the zone therefore makes one pick and does not repeat.
    Invoke(kNextCycle, kNextCycleDelay, [this] {
      if (isPlayerEnteredZone_)
        StartPickupCycle();
    });
  } else if (player != nullptr) {
    player->SpawnMaxText();
  }
}

void BaseDispenser::OnDisable() {
  isPlayerEnteredZone_ = false;
  StopPickLoop();
}

async::Task<> BaseDispenser::OnItemPicked(world::IItemCarrying& itemCarrying, std::string type) {
  return OnItemPicked(itemCarrying, std::move(type), true);
}

async::Task<> BaseDispenser::OnItemPicked(world::IItemCarrying& itemCarrying, std::string type,
                                          bool playSound) {
  // Repeats the check made in FinishPick, because outside callers reach this public method
  // directly.
  if (!CanPickItem(type))
    co_return;
  engine::Ref<engine::Component> self(this);
  auto pick = OnPickItemInternal(itemCarrying, type);
  co_await pick;
  if (playSound && self.Get() != nullptr)
    core::AudioController::PlaySound(core::AudioController::Sounds().itemPickUpSound);
}

// ---- item cases ----

async::Task<bool> BaseDispenser::GiveNewItemCase(world::IItemCarrying& itemCarrying,
                                                 std::string type) {
  // The await may outlast the carrier, so the parameter is not used after it; the case changes
  // owner only if this reference still resolves.
  engine::Ref<world::IItemCarrying> carrier(&itemCarrying);
  auto made = CreateItemStorageCase(std::move(type));
  std::unique_ptr<world::ItemStorageCase> itemCase = co_await made;
  if (itemCase == nullptr)
    co_return false;
  world::IItemCarrying* receiver = carrier.Get();
  if (receiver == nullptr) {
    itemCase->Reset();  // the carrier went while the view was made
    co_return false;
  }
  receiver->AddItemStorageCase(std::move(itemCase));
  co_return true;
}

async::Task<std::unique_ptr<world::ItemStorageCase>> BaseDispenser::CreateItemStorageCase(
    std::string type) {
  return MakeItemStorageCase(ItemController, std::move(type), "BaseDispenser", name());
}

}  // namespace zorrel::stations
