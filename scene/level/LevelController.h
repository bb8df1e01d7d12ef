// The game scene's keeper of the level being played. It owns the saved level progression:
// builds a level's tree from the tables the first time the level is unlocked, keeps a saved
// tree in step with the current tables and attaches their rows when a level loads, loads the
// level's scene, wires the level view when it starts (the player, the zones, the tutorial, the
// doors, the first navigation mesh) and tears the level down again. It publishes itself while
// it lives, so that table rows and spawned objects can ask for the current level.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/tween/TweenCase.h"
#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "scene/points/PoiState.h"
#include "scene/records/LevelProgressionData.h"
#include "world/demands/IInputRequirement.h"

namespace zorrel::core {
class IGameAssets;
}
namespace zorrel::data {
class IInitializeDataOnStart;
class MasterDataManager;
}  // namespace zorrel::data
namespace zorrel::di {
class Container;
class SignalBus;
}  // namespace zorrel::di
namespace zorrel::economy {
class Currency;
class IWalletManager;
}  // namespace zorrel::economy
namespace zorrel::screens {
class IScreenManager;
}
namespace zorrel::stations {
class BaseDispenser;
}
namespace zorrel::world {
class HumanObjectBrain;
class ObjectBrain;
}  // namespace zorrel::world

namespace zorrel::scene {

class AssetViewHolder;
class LevelTreeBuilder;
class LevelView;
struct LevelBlueprint;
struct WorkerBlueprint;
struct UpgradeBlueprint;
struct CrafterBlueprint;
struct AutoFillDispenserBlueprint;
struct CameraBlueprint;
struct QueueTableBlueprint;
struct BusinessModelBlueprint;
struct OnlineOrderBlueprint;

class LevelController {
 public:
  using Inject = di::Inject<data::MasterDataManager, AssetViewHolder, LevelBlueprint, di::Container,
                            WorkerBlueprint, UpgradeBlueprint, CrafterBlueprint,
                            AutoFillDispenserBlueprint, CameraBlueprint, QueueTableBlueprint,
                            BusinessModelBlueprint, core::IGameAssets, economy::IWalletManager,
                            di::SignalBus, OnlineOrderBlueprint, screens::IScreenManager>;
  LevelController(data::MasterDataManager& masterDataManager, AssetViewHolder& assetViewHolder,
                  LevelBlueprint& levelBlueprint, di::Container& instantiator,
                  WorkerBlueprint& workerBlueprint, UpgradeBlueprint& upgradeBlueprint,
                  CrafterBlueprint& crafterBlueprint,
                  AutoFillDispenserBlueprint& autoFillDispenserBlueprint,
                  CameraBlueprint& cameraBlueprint, QueueTableBlueprint& queueTableBlueprint,
                  BusinessModelBlueprint& businessModelBlueprint, core::IGameAssets& gameAssets,
                  economy::IWalletManager& walletManager, di::SignalBus& signalBus,
                  OnlineOrderBlueprint& onlineOrderBlueprint,
                  screens::IScreenManager& screenManager);
  // Made without services it only publishes itself (stand-ins that answer the level's
  // currency).
  LevelController();
  virtual ~LevelController();
  LevelController(const LevelController&) = delete;
  LevelController& operator=(const LevelController&) = delete;

  // The controller of the running game scene, or null when none lives.
  static LevelController* GetInstance();
  // The current level of the live controller's record; 0 without one.
  static int GetCurrentLevelId();
  static void SetCurrentLevelId(int newLevelId);

  // Events of the run: a subscriber keeps its handle and drops it when it dies. A level change
  // keeps them.
  static EventSink<LevelData&> OnLevelDataLoaded();
  static EventSink<LevelView&> OnLevelViewLoaded();
  static EventSink<int> OnLevelUnlocked();

  // Hands the saved record over (the master data manager does, through the data manager this
  // controller registers); a first run unlocks level 0, then the current level loads.
  void InitializeData(std::shared_ptr<LevelProgressionData> data);
  // The data manager that registers with the master data manager (null for a stand-in).
  data::IInitializeDataOnStart* DataManagerEntry() const;
  const std::shared_ptr<LevelProgressionData>& Data() const { return data_; }

  void UnlockLevel(int levelId);
  void LoadLevel(int levelID);
  void ActivateLevel(int index);
  bool IsLevelUnlocked(int levelID) const;

  void OnLevelViewCreated(LevelView& levelView);
  void InstantiatePlayer();
  // Tears the level down and calls `onSceneUnloaded` once its scene is gone (at once when no
  // level scene is loaded).
  virtual void UnloadLevel(std::function<void()> onSceneUnloaded);
  virtual void OnGameLoaded() {}

  // The soft currency id of the level that is loaded; empty while no level is loaded.
  virtual std::string GetLevelDefaultCurrencyId() const;
  economy::Currency* GetLevelDefaultCurrency() const;

  bool HasObjectRequiredItemAllZone() const;
  world::ObjectBrain* GetAllZoneObjectDemand() const;
  bool HasAnySupplierAllZone(const world::RequirementMap& itemTypes) const;
  std::pair<stations::BaseDispenser*, std::string> GetAllZoneDispenser(
      const world::RequirementMap& itemTypes) const;

  UIData* GetUIData(const std::string& id, PoiState defaultPoiState);
  void SetUIData(const std::string& id, PoiState defaultPoiState);
  async::Task<render::SpritePtr> GetIcon(std::string id, int index);

  LevelData* CurrentLevelData() const { return currentLevelData_; }
  LevelView* CurrentLevelView() const;
  world::HumanObjectBrain* PlayerObject() const;

 private:
  class DataManager;

  LevelData* FindLevel(int levelId) const;
  void OnPlayerDie();
  void Revive(bool isRevive);
  void OnFirstNavMeshBuilt();

  std::unique_ptr<DataManager> dataManager_;
  // Null for a stand-in, which has no tables.
  std::unique_ptr<LevelTreeBuilder> treeBuilder_;
  std::shared_ptr<LevelProgressionData> data_;
  AssetViewHolder* assetViewHolder_ = nullptr;
  LevelBlueprint* levelBlueprint_ = nullptr;
  di::Container* instantiator_ = nullptr;
  WorkerBlueprint* workerBlueprint_ = nullptr;
  UpgradeBlueprint* upgradeBlueprint_ = nullptr;
  CrafterBlueprint* crafterBlueprint_ = nullptr;
  CameraBlueprint* cameraBlueprint_ = nullptr;
  QueueTableBlueprint* queueTableBlueprint_ = nullptr;
  core::IGameAssets* gameAssets_ = nullptr;
  economy::IWalletManager* walletManager_ = nullptr;
  di::SignalBus* signalBus_ = nullptr;
  screens::IScreenManager* screenManager_ = nullptr;

  LevelData* currentLevelData_ = nullptr;
  engine::Ref<LevelView> currentLevelView_;
  engine::Ref<world::HumanObjectBrain> playerObject_;
  Subscription playerDeath_;
  // The doors' display-only records, kept until the level unloads.
  std::vector<std::unique_ptr<LevelData>> levelChangeData_;
  core::TweenCasePtr unloadWatch_;
  CancellationSource lifetime_;
};

}  // namespace zorrel::scene
