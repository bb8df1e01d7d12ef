/*
 * Merges the saved item journal with the item table and serves looks, icons, world objects and
 * indicators from the result. When the journal arrives, OnDataLoaded fills it through LoadData and
 * then raises a static event; journal lookups made before that log an error and give null.
 * Spawning and icon loading share the same look lookup, so a stale saved selection is handled in
 * one place. The asynchronous methods take their strings by value, so a coroutine still owns them
 * after it resumes.
 */
#include "scene/items/ItemController.h"

#include <fmt/format.h>

#include <glm/vec3.hpp>

#include "core/assets/IGameAssets.h"
#include "core/pools/ObjectPoolManager.h"
#include "core/tween/TweenExtensions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "scene/blueprint/ItemRecord.h"
#include "stations/indicators/ItemIndicatorBehaviour.h"

namespace zorrel::scene {

namespace {

void LogError(std::string_view text) {
  engine::Debug::LogError(fmt::format("[ItemController] {0}", text));
}

// The entry keeps the address of the table row, not a copy, so the table must outlive it and its
// rows must not move.
ItemData NewItemData(const std::string& itemType, const ItemRecord& record) {
  ItemData data;
  data.Id = itemType;
  data.IsOpened.SetValue(record.IsUnlockedByDefault);
  data.SelectedIndex = 0;
  data.Record = &record;
  return data;
}

// A function-local static, made on first use, so a listener can subscribe before any controller
// exists.
Event<>& DataLoaded() {
  static Event<> event;
  return event;
}

}  // namespace

ItemController::ItemController(data::MasterDataManager& masterDataManager,
                               core::IGameAssets& gameAssets, ItemBlueprint& itemBlueprint,
                               core::ObjectPoolManager& objectPoolManager)
    : BaseDataManager(masterDataManager),
      itemBlueprint(itemBlueprint),
      objectPoolManager(objectPoolManager),
      gameAssets(gameAssets) {}

EventSink<> ItemController::OnDataLoadedEvent() {
  return DataLoaded().Sink();
}

// The merge comes before the event so that listeners find the rows attached. The event is raised
// even when LoadData found no journal, so a listener must still expect null from GetItemDatas.
void ItemController::OnDataLoaded() {
  BaseDataManager::OnDataLoaded();
  LoadData();
  DataLoaded().Invoke();
}

// Walks the table rather than the journal: a saved item whose type has no row stays in the journal
// untouched. Running it again adds nothing twice, since entries are looked up before they are
// made.
void ItemController::LoadData() {
  if (!Data()) {
    LogError("The item journal is not loaded");
    return;
  }
  auto& items = Data()->ItemDatas;
  for (const auto& [itemType, record] : itemBlueprint) {
    auto found = items.find(itemType);
    if (found == items.end())
      found = items.emplace(itemType, NewItemData(itemType, record)).first;
    ItemData& data = found->second;
    data.Record = &record;
    data.Initialize();
    for (std::size_t i = 0; i < record.ItemReplacementRecords.Count(); ++i) {
      const int index = static_cast<int>(i);
      auto look = data.ItemReplacementDatas.find(index);
      if (look == data.ItemReplacementDatas.end()) {
        ItemReplacementData created;
        created.Id = index;
        // Applies only to looks added here. With looks 0 and 1 saved and three in the row, look 2
        // is added closed and the first two are not made anew.
        created.IsOpened.SetValue(index == 0);
        look = data.ItemReplacementDatas.emplace(index, std::move(created)).first;
      }
      look->second.Record = &record.ItemReplacementRecords[i];
    }
  }
}

const ItemRecord& ItemController::GetItemRecord(const std::string& itemType) const {
  return itemBlueprint.GetDataById(itemType);
}

bool ItemController::HasItemRecord(const std::string& itemType) const {
  return itemBlueprint.ContainsKey(itemType);
}

std::map<std::string, ItemData>* ItemController::GetItemDatas() {
  if (!Data()) {
    LogError("The item journal is not loaded");
    return nullptr;
  }
  return &Data()->ItemDatas;
}

// The pointer leads into the journal's own map, so changes through it change the journal. Adding
// other items leaves it valid, as std::map does not move its entries.
ItemData* ItemController::GetItemData(const std::string& id) {
  auto* items = GetItemDatas();
  if (items == nullptr)
    return nullptr;
  auto found = items->find(id);
  return found == items->end() ? nullptr : &found->second;
}

ItemData* ItemController::GetDefaultItem() {
  // Checked once up front, or an unloaded journal would log an error for each row of the loop
  // below.
  if (GetItemDatas() == nullptr)
    return nullptr;
  for (const auto& [itemType, record] : itemBlueprint) {
    ItemData* data = GetItemData(itemType);
    if (data != nullptr && data->IsOpened.Value())
      return data;
  }
  return nullptr;
}

const ItemReplacementRecord* ItemController::GetItemCurrentLevelRecord(
    const std::string& itemType) {
  ItemData* data = GetItemData(itemType);
  if (data == nullptr) {
    LogError(fmt::format("The item journal has no item {0}", itemType));
    return nullptr;
  }
  const ItemReplacementData* look = data->GetCurrentItem();
  if (look == nullptr || look->Record == nullptr) {
    // The insertion succeeds only the first time for a type, which keeps repeated lookups from
    // flooding the log.
    if (staleSelectionsLogged_.insert(itemType).second) {
      LogError(
          fmt::format("Item {0} has no look {1}: look 0 is used", itemType, data->SelectedIndex));
    }
    return GetItemLevelRecord(itemType, 0);
  }
  return look->Record;
}

// Unlike the current-look lookup there is no fallback: a level the item lacks gives null, even
// when look 0 exists.
const ItemReplacementRecord* ItemController::GetItemLevelRecord(const std::string& itemType,
                                                                int level) {
  ItemData* data = GetItemData(itemType);
  if (data == nullptr) {
    LogError(fmt::format("The item journal has no item {0}", itemType));
    return nullptr;
  }
  auto found = data->ItemReplacementDatas.find(level);
  if (found == data->ItemReplacementDatas.end() || found->second.Record == nullptr) {
    LogError(fmt::format("Item {0} has no look {1}", itemType, level));
    return nullptr;
  }
  return found->second.Record;
}

// An id the journal lacks is ignored without a log entry.
void ItemController::UnlockItem(const std::string& id) {
  if (ItemData* data = GetItemData(id))
    data->IsOpened.SetValueAndForceNotify(true);
}

async::Task<engine::GameObject*> ItemController::SpawnItemObject(std::string itemType) {
  const ItemReplacementRecord* record = GetItemCurrentLevelRecord(itemType);
  if (record == nullptr)
    co_return nullptr;
  co_return co_await objectPoolManager.Spawn(record->Model);
}

// Not a coroutine itself: the look is settled at the call, so a selection changed while the icon
// loads does not affect this task.
async::Task<render::SpritePtr> ItemController::GetItemIcon(std::string itemType) {
  return LoadIcon(GetItemCurrentLevelRecord(itemType));
}

async::Task<render::SpritePtr> ItemController::GetItemIconByLevel(std::string itemType, int level) {
  return LoadIcon(GetItemLevelRecord(itemType, level));
}

async::Task<render::SpritePtr> ItemController::LoadIcon(const ItemReplacementRecord* record) {
  if (record == nullptr)
    co_return nullptr;
  std::string key = record->Icon;
  co_return co_await gameAssets.LoadAssetAsync<render::Sprite>(key, true, "").Task();
}

async::Task<stations::ItemIndicatorBehaviour*> ItemController::SpawnIndicator(
    engine::Transform& itemTransform, std::string itemType) {
  // The item can be destroyed during either wait below, so it is followed through a Ref and the
  // plain reference is not used again.
  engine::Ref<engine::Transform> item(itemTransform);
  engine::GameObject* spawned =
      co_await objectPoolManager.Spawn(std::string(INDICATOR_OBJECT_PATH));
  if (spawned == nullptr)
    co_return nullptr;
  engine::Ref<engine::GameObject> indicatorObject(spawned);
  if (!item) {
    objectPoolManager.Recycle(spawned);
    co_return nullptr;
  }
  // The indicator joins the item only once its icon is in: an item destroyed meanwhile takes its
  // children with it, and the indicator must outlive it to go back to its pool.
  engine::Transform& transform = spawned->transform();
  transform.SetLocalPosition(glm::vec3(0, 5, 2));
  transform.SetLocalScale(glm::vec3(0));
  spawned->SetActive(true);
  core::TweenExtensions::DOScale(transform, 1.0f, 0.3f)->SetEasing(core::Ease::Type::CubicOut);
  auto* indicator = spawned->GetComponent<stations::ItemIndicatorBehaviour>();
  if (indicator == nullptr) {
    LogError(fmt::format("\"{0}\" has no item indicator", INDICATOR_OBJECT_PATH));
    objectPoolManager.Recycle(spawned);
    co_return nullptr;
  }
  // The second wait needs its own check: the pooled indicator may be gone when the icon arrives.
  // Then there is nothing left to recycle, whereas a lost item still leaves an indicator to give
  // back.
  engine::Ref<stations::ItemIndicatorBehaviour> alive(indicator);
  render::SpritePtr icon = co_await GetItemIcon(itemType);
  if (!alive)
    co_return nullptr;
  if (!item) {
    objectPoolManager.Recycle(indicatorObject.Get());
    co_return nullptr;
  }
  // Under the item it keeps its local place and the scale its tween has reached.
  transform.SetParent(item.Get(), false);
  alive->Initialise(std::move(icon));
  co_return alive.Get();
}

}  // namespace zorrel::scene
