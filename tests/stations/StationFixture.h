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
#include "tests/support/MasterDataFixture.h"
#include "tests/support/world/FakeCarrier.h"
#include "world/carrying/IItemCarrying.h"
#include "world/player/PlayerController.h"

namespace zorrel::stations::testing {

using zorrel::testing::FakeCarrier;

// A player whose max text is only noted: the override spawns nothing and leaves the base version
// uncalled. The count and the list grow in the same call, so maxTexts equals maxTextAt.size().
class CountingPlayer final : public world::PlayerController {
 public:
  int maxTexts = 0;
  std::vector<float> maxTextAt;
  void SpawnMaxText() override {
    ++maxTexts;
    maxTextAt.push_back(engine::Time::time());
  }
};

inline constexpr std::string_view kItemHeader =
    "ItemType,IsUnlockedByDefault,Level,Icon,Model,ModelHeight,PickupSpeedMultiplier,"
    "PurchaseType,PurchaseAmount,PurchaseAdsAmount,CurrencyType,Amount\n";

class StationFixture : public zorrel::testing::MasterDataFixture {
 protected:
  // Icons and views still loading arrive before the run ends.
  void TearDown() override {
    // The step has to come before the base tear-down, while world, items and controller are still
    // alive; the members are destroyed only after TearDown has returned.
    Step();
    HostFixture::TearDown();
  }
  StationFixture() {
    // The values follow kItemHeader column by column. Carrot has model height 0.4, pickup
    // multiplier 2, a purchase price of 0 Coin and an Amount of 4 Coin. Ghost has a row like the
    // others, but no template is served for its model path below, so it stands for an item whose
    // model cannot be found.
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
    // The object stays inactive until storageHolder is set, so the component is not switched on
    // with a null template.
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
    // A holder counts when its object still exists and is itself active. An entry whose object is
    // gone is skipped before activeSelf is asked.
    int out = 0;
    for (const auto& holder : views->StorageHolderPool().PooledObjects())
      out += holder.Get() != nullptr && holder.Get()->activeSelf() ? 1 : 0;
    return out;
  }
  // Declared before controller, as items is: the controller is built on both, and members are
  // destroyed in reverse order, so it goes first.
  zorrel::testing::PooledAssets world;
  scene::ItemBlueprint items;
  std::unique_ptr<scene::ItemController> controller;
  // This pointer and the two below are plain views of components that their game objects own.
  scene::AssetViewHolder* views = nullptr;
  FakeCarrier* carrier = nullptr;
  CountingPlayer* player = nullptr;
};

}  // namespace zorrel::stations::testing
