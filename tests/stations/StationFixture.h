// A small station world: a Host on a fake clock, the item catalogue with its pooled views, the
// shared storage holders, and a player (tagged "Player", with a sphere collider) whose stack is
// a fake carrier that notes when each item landed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/LogService.h"
#include "core/template/pools/Pool.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/master/MasterDataManager.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Colliders.h"
#include "platform/storage/PreferenceStore.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/items/ItemController.h"
#include "scene/views/AssetViewHolder.h"
#include "tests/core/PooledAssets.h"
#include "tests/support/HostFixture.h"
#include "world/carrying/IItemCarrying.h"
#include "world/player/PlayerController.h"

namespace zorrel::stations::testing {

class FakeCarrier final : public engine::Component, public world::IItemCarrying {
 public:
  int capacity = 3;
  float pickupDuration = 0.5f;
  std::vector<std::unique_ptr<world::ItemStorageCase>> items;
  std::vector<float> landedAt;  // scaled time of each add

  engine::Transform& Transform() const override { return transform(); }
  const std::vector<std::unique_ptr<world::ItemStorageCase>>& CarryingItemsList() const override {
    return items;
  }
  bool HasItem(const std::string& type) const override {
    for (const auto& item : items)
      if (item->ItemType() == type)
        return true;
    return false;
  }
  void AddItemStorageCase(std::unique_ptr<world::ItemStorageCase> itemCase) override {
    landedAt.push_back(engine::Time::time());
    items.push_back(std::move(itemCase));
  }
  bool RemoveItem(const std::string& type) override {
    std::unique_ptr<world::ItemStorageCase> out;
    return RemoveItem(type, out);
  }
  bool RemoveItem(const std::string& type, std::unique_ptr<world::ItemStorageCase>& out) override {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if ((*it)->ItemType() == type) {
        out = std::move(*it);
        items.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }
  bool HasFreeSpace() const override { return GetRemainingCapacity() > 0; }
  int GetRemainingCapacity() const override { return capacity - static_cast<int>(items.size()); }
  float GetPickupDuration() const override { return pickupDuration; }
};

class CountingPlayer final : public world::PlayerController {
 public:
  int maxTexts = 0;
  std::vector<float> maxTextAt;
  void SpawnMaxText() override {
    ++maxTexts;
    maxTextAt.push_back(engine::Time::time());
  }
};

class NoBlueprints final : public data::BlueprintReaderManager {
 public:
  async::Task<> LoadBlueprint() override { co_return; }
};

inline constexpr std::string_view kItemHeader =
    "ItemType,IsUnlockedByDefault,Level,Icon,Model,ModelHeight,PickupSpeedMultiplier,"
    "PurchaseType,PurchaseAmount,PurchaseAdsAmount,CurrencyType,Amount\n";

class StationFixture : public zorrel::testing::HostFixture {
 protected:
  // Icons and views still loading arrive before the run ends.
  void TearDown() override {
    Step();
    HostFixture::TearDown();
  }
  StationFixture() {
    items.DeserializeFromCsv(std::string(kItemHeader) +
                             "Carrot,true,0,Icons/Carrot,Items/Carrot,0.4,2,Coin,0,0,Coin,4\n"
                             "TrashBag,true,0,Icons/TrashBag,Items/TrashBag,0.4,1,Coin,0,0,Coin,1\n"
                             "Ghost,true,0,Icons/Ghost,Items/Ghost,0.4,1,Coin,0,0,Coin,1\n");
    world.ServeTemplate("Items/Carrot", "Rigidbody");
    world.ServeTemplate("Items/TrashBag", "Rigidbody");
    controller = std::make_unique<scene::ItemController>(master, world.library, items, world.pools);
    controller->InitializeData(std::make_shared<scene::ItemJournal>());

    engine::GameObject& holderTemplate = Make("Storage Holder");
    holderTemplate.SetActive(false);
    engine::GameObject& viewsObject = Make("Views");
    viewsObject.SetActive(false);
    views = &viewsObject.AddComponent<scene::AssetViewHolder>();
    views->storageHolder = &holderTemplate;
    viewsObject.SetActive(true);

    engine::GameObject& playerObject = Make("Player");
    playerObject.SetTag("Player");
    playerObject.AddComponent<physics::SphereCollider>().SetTrigger(true);
    carrier = &playerObject.AddComponent<FakeCarrier>();
    player = &playerObject.AddComponent<CountingPlayer>();
  }

  // Holders taken out of the shared pool and not back.
  int HoldersOut() {
    int out = 0;
    for (const auto& holder : views->StorageHolderPool().PooledObjects())
      out += holder.Get() != nullptr && holder.Get()->activeSelf() ? 1 : 0;
    return out;
  }
  int Logged(std::string_view part) const {
    int n = 0;
    for (const auto& e : log.Entries())
      n += e.message.find(part) != std::string::npos;
    return n;
  }

  engine::LogCapture log;
  core::LogService logService;
  storage::PreferenceStore prefs{TempDir() / "prefs"};
  data::PreferenceLocalDataServices store{logService, prefs};
  di::SignalBus bus;
  NoBlueprints blueprints;
  data::MasterDataManager master{bus, store, blueprints};
  zorrel::testing::PooledAssets world;
  scene::ItemBlueprint items;
  std::unique_ptr<scene::ItemController> controller;
  scene::AssetViewHolder* views = nullptr;
  FakeCarrier* carrier = nullptr;
  CountingPlayer* player = nullptr;
};

}  // namespace zorrel::stations::testing
