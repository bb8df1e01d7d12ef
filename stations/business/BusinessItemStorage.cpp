/*
 * Moves one item type through a pipeline: a case leaves a carrier, flies in flights_, lands in
 * carryingItemsList_ and is given out from the back of that list. Initialize finds the services
 * and the saved record, and OnInitialized has to follow it because it sizes the tank and restores
 * the stock from them. Timed and immediate hand-overs both run between BeginHandOver and
 * FinishHandOver, which keep isAdding_ up so that the storage does not report ready meanwhile.
 * SaveCount adds up landed, flying and restoring items after a change of stock.
 */
#include "stations/business/BusinessItemStorage.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/reflection/ContainerUtils.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "economy/inventory/InventoryManager.h"
#include "platform/di/Container.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/items/ItemController.h"
#include "scene/records/LevelProgressionData.h"
#include "scene/zones/Zone.h"
#include "stations/business/BusinessPurchaseObject.h"
#include "stations/flow/ItemCaseFactory.h"
#include "stations/flow/ItemStorageTank.h"

namespace zorrel::stations {

namespace {
// Registering is a side effect of initialising this constant; the comma expression only gives it a
// value.
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BusinessItemStorage>(), true);
}  // namespace

BusinessItemStorage::BusinessItemStorage()
    : flights_([this](std::unique_ptr<world::ItemStorageCase> landed) {
        OnLanded(std::move(landed));
      }) {}

BusinessItemStorage::~BusinessItemStorage() {
  *alive_ = false;
  flights_.Reset();
}

void BusinessItemStorage::InjectServices() {
  di::Container* container = core::ContainerUtils::TryGetCurrentContainer();
  if (container == nullptr)
    return;
  if (itemController == nullptr)
    itemController = container->TryResolve<scene::ItemController>();
  if (inventoryManager == nullptr)
    inventoryManager = container->TryResolve<economy::InventoryManager>();
}

// A Capacity of 7.9 gives 7; without a hub there is room for nothing.
int BusinessItemStorage::MaxCapacity() const {
  BusinessModelBrain* hub = ObjectBrain();
  if (hub == nullptr)
    return 0;
  return static_cast<int>(
      std::trunc(hub->GetStatContainer().GetStatValue(world::StatType::Capacity)));
}

// A flying case already claims its slot: with a capacity of 10, 7 landed and 3 in the air there is
// no room, although CurrentItemCount is still 7.
bool BusinessItemStorage::CanAddItem() const {
  return CurrentItemCount() + flights_.Count() < MaxCapacity();
}

void BusinessItemStorage::Initialize() {
  InjectServices();
  BusinessModelBrain* hub = ObjectBrain();
  scene::BusinessModelData* data = hub != nullptr ? hub->BusinessModelData() : nullptr;
  // Points into the hub's own record, so a write here changes that record; while it is null
  // nothing is restored or saved.
  storageData_ = data != nullptr ? &data->StorageData : nullptr;
}

void BusinessItemStorage::OnInitialized() {
  BusinessModelBrain* hub = ObjectBrain();
  pointState_ = {};
  auto* point = hub != nullptr ? hub->GetComponent<BusinessPurchaseObject>() : nullptr;
  if (point != nullptr && point->Data != nullptr) {
    pointState_ = point->Data->State.Subscribe([this](scene::PoiState state) {
      BusinessModelBrain* station = ObjectBrain();
      if (state != scene::PoiState::Opened || station == nullptr)
        return;
      if (scene::Zone* zone = station->Zone())
        zone->AddObjectDemand(station);
    });
  }

  float height = 0;
  if (itemController != nullptr && itemController->HasItemRecord(allowedItem)) {
    if (const scene::ItemReplacementRecord* look =
            itemController->GetItemCurrentLevelRecord(allowedItem))
      height = look->ModelHeight;
  }
  if (itemStorageTank != nullptr)
    itemStorageTank->Initialize(MaxCapacity(), height);

  requiredItems_.clear();
  requiredItems_.try_emplace(allowedItem, -1);
  carryingItemsList_.reserve(static_cast<std::size_t>(std::max(0, MaxCapacity())));

  // Stock is restored once in the life of this object; a second pass would add the saved items on
  // top of those already held.
  if (restored_ || storageData_ == nullptr)
    return;
  restored_ = true;
  // The loop needs this local copy, because a restore that finishes at once rewrites
  // CurrentOutputItems: with 3 saved, the first to finish stores 1 while two are still to be
  // started.
  int saved = storageData_->CurrentOutputItems;
  const int most = MaxCapacity();
  if (saved < 0 || saved > most) {
    // With a capacity of 8, a saved 12 becomes 8 and a saved -2 becomes 0. The inner max keeps the
    // upper bound from falling below the lower one, for which std::clamp is undefined.
    const int kept = std::clamp(saved, 0, std::max(0, most));
    engine::Debug::LogError(fmt::format(
        "[BusinessItemStorage] {0}: the saved stock of {1} is outside [0, {2}]; {3} kept",
        gameObject().name(), saved, most, kept));
    saved = kept;
    storageData_->CurrentOutputItems = kept;
  }
  for (int i = 0; i < saved; ++i)
    RestoreItem().Forget();
}

async::Task<> BusinessItemStorage::RestoreItem() {
  ++restoring_;
  // The coroutine holds its own share of the flag, since the storage may be destroyed during the
  // wait. Until the flag has been tested, only locals may be touched.
  std::shared_ptr<bool> alive = alive_;
  std::unique_ptr<world::ItemStorageCase> itemCase = co_await MakeItemStorageCase(
      itemController, allowedItem, "BusinessItemStorage", gameObject().name());
  if (!*alive) {
    if (itemCase != nullptr)
      itemCase->Reset();
    co_return;
  }
  --restoring_;
  // Without a case the item is no longer counted as restoring, so the saved count drops by one.
  if (itemCase == nullptr) {
    SaveCount();
    co_return;
  }
  glm::vec3 place = transform().position();
  if (itemStorageTank != nullptr)
    itemStorageTank->AddItem(place);
  engine::Transform& parent =
      itemStorageTank != nullptr ? itemStorageTank->transform() : transform();
  if (engine::GameObject* holder = itemCase->StorageObject()) {
    holder->transform().SetParent(&parent, false);
    holder->transform().SetPosition(place);
    holder->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    holder->transform().SetLocalScale(glm::vec3(1));
    holder->SetActive(true);
  }
  if (engine::GameObject* view = itemCase->ItemObject()) {
    if (engine::GameObject* holder = itemCase->StorageObject())
      view->transform().SetParent(&holder->transform(), false);
    view->transform().SetLocalPosition(glm::vec3(0));
    view->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    view->transform().SetLocalScale(glm::vec3(1));
    view->SetActive(true);
  }
  carryingItemsList_.push_back(std::move(itemCase));
  RefreshReadiness();
}

// ---- stock ----

void BusinessItemStorage::SaveCount() {
  if (storageData_ != nullptr)
    storageData_->CurrentOutputItems = CurrentItemCount() + flights_.Count() + restoring_;
}

void BusinessItemStorage::RefreshReadiness() {
  SaveCount();
  isBusinessInputReady_.SetValue(CurrentItemCount() > 0 && !isAdding_);
}

bool BusinessItemStorage::HasItem(const std::string& itemType) const {
  return std::any_of(carryingItemsList_.begin(), carryingItemsList_.end(),
                     [&](const std::unique_ptr<world::ItemStorageCase>& itemCase) {
                       return itemCase->ItemType() == itemType;
                     });
}

// The last case to land is the first to go, and one still in the air cannot be taken. When it
// returns false, out is left as it was.
bool BusinessItemStorage::RemoveItem(const std::string& itemType,
                                     std::unique_ptr<world::ItemStorageCase>& out) {
  if (itemType != allowedItem || carryingItemsList_.empty())
    return false;
  out = std::move(carryingItemsList_.back());
  carryingItemsList_.pop_back();
  if (itemStorageTank != nullptr)
    itemStorageTank->RemoveLastItem();
  RefreshReadiness();
  return true;
}

bool BusinessItemStorage::RemoveItem(const std::string& itemType) {
  std::unique_ptr<world::ItemStorageCase> itemCase;
  if (!RemoveItem(itemType, itemCase))
    return false;
  itemCase->Reset();
  return true;
}

void BusinessItemStorage::AddItemStorageCase(std::unique_ptr<world::ItemStorageCase> itemCase) {
  if (itemCase == nullptr)
    return;
  if (!CanAddItem()) {
    engine::Debug::LogError(fmt::format("[BusinessItemStorage] {0} is full: {1} refused",
                                        gameObject().name(), itemCase->ItemType()));
    itemCase->Reset();
    return;
  }
  flights_.SellOnto(std::move(itemCase), itemStorageTank, *this, inventoryManager);
  SaveCount();
}

void BusinessItemStorage::OnLanded(std::unique_ptr<world::ItemStorageCase> landed) {
  carryingItemsList_.push_back(std::move(landed));
  // Readiness waits for the hand-over's end; the count is saved at once.
  SaveCount();
}

// ---- hand-overs ----

world::IItemCarrying* BusinessItemStorage::Carrier() const {
  return dynamic_cast<world::IItemCarrying*>(carrier_.Get());
}

bool BusinessItemStorage::IsMeetRequire(world::IItemCarrying& carrying) {
  if (!CanAddItem() || !carrying.HasItem(allowedItem))
    return false;
  BusinessModelBrain* hub = ObjectBrain();
  const auto* point = hub != nullptr ? hub->GetComponent<BusinessPurchaseObject>() : nullptr;
  return point != nullptr && point->IsOpen();
}

// Both timers are killed first: a finish left from the previous hand-over would clear isAdding_ in
// the middle of this one, and a leftover step would run a second chain beside the new one.
void BusinessItemStorage::BeginHandOver() {
  core::TweenExtensions::KillActive(stepTween_);
  core::TweenExtensions::KillActive(finishTween_);
  isAdding_ = true;
  isTreating_ = true;
  RefreshReadiness();
}

void BusinessItemStorage::TreatRequirement(world::IItemCarrying& carrying) {
  // The storage is a carrier too; taking from itself would only send its landed items back into
  // the air.
  if (&carrying == static_cast<world::IItemCarrying*>(this))
    return;
  // Kept as a Ref because the steps run later, when the carrier may be gone. A carrier that is not
  // a component gives null here, and the first step then ends the hand-over.
  carrier_ = dynamic_cast<engine::Component*>(&carrying);
  BeginHandOver();
  HandOverStep(1);
}

// Moves one case, then books the next step with a shorter gap. With a treatingRate of 0.5 the gaps
// are 0.5, 0.375 and 0.28125 seconds.
void BusinessItemStorage::HandOverStep(float multiplier) {
  stepTween_ = nullptr;
  world::IItemCarrying* carrier = Carrier();
  std::unique_ptr<world::ItemStorageCase> itemCase;
  // RemoveItem comes last because it really takes the case from the carrier; the tests before it
  // make sure there is room. StopTreatRequirement clears isTreating_, which is noticed here at the
  // next step.
  if (isTreating_ && CanAddItem() && carrier != nullptr &&
      carrier->RemoveItem(allowedItem, itemCase)) {
    AddItemStorageCase(std::move(itemCase));
    stepTween_ = core::Tween::DelayedCall(
        treatingRate * multiplier, [this, multiplier] { HandOverStep(multiplier * kSpeedUp); });
    return;
  }
  isTreating_ = false;
  FinishHandOver();
}

// In a timed hand-over the step that finds nothing to move leads here, so this wait starts one gap
// after the last item was taken.
void BusinessItemStorage::FinishHandOver() {
  finishTween_ = core::Tween::DelayedCall(waitingTimeBeforeFinishTreating, [this] {
    finishTween_ = nullptr;
    isAdding_ = false;
    RefreshReadiness();
  });
}

void BusinessItemStorage::TreatAllRequirements(world::IItemCarrying& carrying) {
  if (&carrying == static_cast<world::IItemCarrying*>(this))
    return;
  BeginHandOver();
  std::unique_ptr<world::ItemStorageCase> itemCase;
  // Flying cases count against the capacity, so the loop stops at the right number before any of
  // them has landed.
  while (CanAddItem() && carrying.RemoveItem(allowedItem, itemCase))
    AddItemStorageCase(std::move(itemCase));
  FinishHandOver();
}

glm::vec3 BusinessItemStorage::GetDemandPosition() const {
  return itemStorageTank != nullptr ? itemStorageTank->transform().position()
                                    : transform().position();
}

// The timers' callbacks hold a bare pointer to this storage, so they must not outlive it.
void BusinessItemStorage::OnDestroy() {
  *alive_ = false;
  core::TweenExtensions::KillActive(stepTween_);
  core::TweenExtensions::KillActive(finishTween_);
  pointState_ = {};
  // Cases in the air stand at the root of the world; landed ones go with the station.
  flights_.Reset();
}

}  // namespace zorrel::stations
