// The game scene's catalogue of item types: keeps the saved item journal in step with the
// "Item" table, answers which look of an item is current, unlocks items, and makes an item's
// world object, its icon and the indicator that shows an item above something.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "data/master/BaseDataManager.h"
#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/engine/Event.h"
#include "platform/render/Sprite.h"
#include "scene/records/ItemJournal.h"

namespace zorrel::core {
class IGameAssets;
class ObjectPoolManager;
}  // namespace zorrel::core
namespace zorrel::engine {
class GameObject;
class Transform;
}  // namespace zorrel::engine
namespace zorrel::stations {
class ItemIndicatorBehaviour;
}

namespace zorrel::scene {

struct ItemBlueprint;
struct ItemRecord;
struct ItemReplacementRecord;

class ItemController final : public data::BaseDataManager<ItemJournal> {
 public:
  static constexpr std::string_view INDICATOR_OBJECT_PATH = "Item Indicator Canvas";

  using Inject = di::Inject<data::MasterDataManager, core::IGameAssets, ItemBlueprint,
                            core::ObjectPoolManager>;
  ItemController(data::MasterDataManager& masterDataManager, core::IGameAssets& gameAssets,
                 ItemBlueprint& itemBlueprint, core::ObjectPoolManager& objectPoolManager);

  // Told after the journal has been brought in step with the table; an event of the whole run.
  static EventSink<> OnDataLoadedEvent();

  // Adds what the table has and the journal lacks (items and looks), and attaches the rows.
  void LoadData();

  // Fails with "Blueprint Item doesn't contain Id ..." for a type the table lacks.
  const ItemRecord& GetItemRecord(const std::string& itemType) const;
  bool HasItemRecord(const std::string& itemType) const;
  // Null (logged) before the journal is loaded.
  std::map<std::string, ItemData>* GetItemDatas();
  ItemData* GetItemData(const std::string& id);
  // The first open item in the table's row order; null when none is open.
  ItemData* GetDefaultItem();
  // The row of the item's current look; a saved selection naming no look counts as look 0
  // (logged once per item). Null (logged) for a type the journal lacks.
  const ItemReplacementRecord* GetItemCurrentLevelRecord(const std::string& itemType);
  const ItemReplacementRecord* GetItemLevelRecord(const std::string& itemType, int level);
  void UnlockItem(const std::string& id);

  // The item's world object for its current look, spawned from its pool; null when none.
  async::Task<engine::GameObject*> SpawnItemObject(std::string itemType);
  async::Task<render::SpritePtr> GetItemIcon(std::string itemType);
  async::Task<render::SpritePtr> GetItemIconByLevel(std::string itemType, int level);
  // An indicator 5 above and 2 in front of `itemTransform`, growing to full size in 0.3 s.
  // Null when the transform dies meanwhile (the indicator goes back to its pool).
  async::Task<stations::ItemIndicatorBehaviour*> SpawnIndicator(engine::Transform& itemTransform,
                                                                std::string itemType);
  void Unload() {}

 protected:
  void OnDataLoaded() override;

 private:
  async::Task<render::SpritePtr> LoadIcon(const ItemReplacementRecord* record);

  ItemBlueprint& itemBlueprint;
  core::ObjectPoolManager& objectPoolManager;
  core::IGameAssets& gameAssets;
  std::set<std::string> staleSelectionsLogged_;
};

}  // namespace zorrel::scene
