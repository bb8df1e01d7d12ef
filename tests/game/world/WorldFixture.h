// The game booted from assets/, then a small world in the game scene in place of the level and
// its spawners: a walkable floor with its navigation surface, the shared view holder, the item
// and customer tables of the sample, and actors spawned from their templates through the pools.
// Later fixtures add their own pieces (zones, stations, the player) on top.
#pragma once

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "boot/installers/GameProjectInstaller.h"
#include "boot/startup/GameLoading.h"
#include "core/pools/ObjectPoolExtensions.h"
#include "core/template/pools/Pool.h"
#include "platform/assets/Addressables.h"
#include "platform/di/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "platform/navigation/Navigation.h"
#include "platform/sdk/SdkSettings.h"
#include "scene/blueprint/CustomerRecord.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/views/AssetViewHolder.h"
#include "scene/zones/Zone.h"
#include "tests/game/GameFixture.h"
#include "tests/support/HostFixture.h"
#include "world/carrying/ItemStorageCase.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::game_test {

class WorldFixture : public GameFixture {
 protected:
  void SetUp() override {
    host().Get<sdk::SdkSettings>().remoteConfig.answers = true;
    di::ProjectContext::Create<boot::GameProjectInstaller>();
    RunStartUp();
    if (HasFatalFailure())
      return;
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
    ASSERT_NE(core::ObjectPoolManager::Instance(), nullptr);

    items.DeserializeFromCsv(ReadTable("Item"));
    customers.DeserializeFromCsv(ReadTable("Customer"));

    // These actors walk on an open floor of their own, not on the sample level's zones.
    for (navigation::NavMeshSurface* levelFloor :
         engine::FindObjectsOfType<navigation::NavMeshSurface>())
      levelFloor->SetEnabled(false);
    engine::GameObject& floor = engine::GameObject::Create("Floor");
    floor.AddComponent<navigation::NavWalkableArea>().size = {40, 40};
    floor.AddComponent<navigation::NavMeshSurface>().BuildNavMesh();
    engine::GameObject& views = engine::GameObject::Create("AssetViewHolder");
    views.SetActive(false);
    auto& holder = views.AddComponent<scene::AssetViewHolder>();
    holder.storageHolder = &Template("StorageHolder");
    views.SetActive(true);
    zone = &engine::GameObject::Create("Zone").AddComponent<scene::Zone>();
  }

  // The pools go before the run ends: a pool outliving its template at the end of the run
  // reads the template after it was destroyed.
  void TearDown() override {
    // Retired first, so nothing carried hangs under an actor whose pool goes.
    for (const auto& actor : spawned_) {
      if (world::ObjectBrain* brain = actor.Get()) {
        brain->Dispatch(world::DropAllObjectSignal{});
        brain->Dispatch(world::DropAllItemSignal{});
        brain->UnInitialise();
      }
    }
    for (const std::string& key : pooled_)
      core::ObjectPoolExtensions::DestroyPool(&Template(key));
    Step();  // destroying takes effect at the end of the frame
    HostFixture::TearDown();
  }

  static std::string ReadTable(const std::string& name) {
    std::ifstream file(testing::AssetsDir() / "Resources" / "BlueprintData" / (name + ".csv"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // The template a catalogue key names (tables name views and animals by catalogue key).
  static engine::GameObject& Template(std::string_view key) {
    const assets::CatalogEntry* entry = assets::Addressables::Current().Find(key);
    const std::string name =
        entry != nullptr ? entry->settings.value("template", entry->key) : std::string(key);
    return engine::SceneDocuments::Current().Prototype(name);
  }
  // An actor of the template, taken from its pool (the pool is made on first use).
  template <class Brain>
  Brain* Spawn(std::string_view key, glm::vec3 position = glm::vec3(0)) {
    Remember(key);
    engine::GameObject* copy = core::ObjectPoolExtensions::Spawn(&Template(key), position);
    Brain* brain = copy != nullptr ? copy->GetComponent<Brain>() : nullptr;
    if (brain != nullptr)
      spawned_.emplace_back(brain);
    return brain;
  }
  // A case of the item's first look: its view from the pool, a holder from the view holder.
  std::unique_ptr<world::ItemStorageCase> ItemCase(const std::string& itemType) {
    const scene::ItemRecord& record = items.GetDataById(itemType);
    const scene::ItemReplacementRecord& look = record.ItemReplacementRecords[0];
    Remember(look.Model);
    engine::GameObject* view = core::ObjectPoolExtensions::Spawn(&Template(look.Model));
    engine::GameObject* holder =
        scene::AssetViewHolder::Current()->StorageHolderPool().GetPooledObject(true);
    return std::make_unique<world::ItemStorageCase>(view, itemType, &record, &look, holder);
  }
  void Remember(std::string_view key) {
    if (std::find(pooled_.begin(), pooled_.end(), key) == pooled_.end())
      pooled_.emplace_back(key);
  }

  scene::ItemBlueprint items;
  scene::CustomerBlueprint customers;
  scene::Zone* zone = nullptr;

 private:
  std::vector<std::string> pooled_;
  std::vector<engine::Ref<world::ObjectBrain>> spawned_;
};

}  // namespace zorrel::game_test
