/*
 * Carries the game from the saved progression to a running level and back. The nested data manager
 * hands over the record, InitializeData picks a level, and LoadLevel requests its scene; when that
 * scene's view reports to OnLevelViewCreated, the player is spawned, zones and gates are bound to
 * data, and the navigation mesh is built before the view is announced. UnloadLevel undoes the
 * scene side and then calls back, which lets a gate activate the next level. Callbacks that may
 * arrive late check a lifetime token that the destructor cancels.
 */
#include "scene/level/LevelController.h"

#include <exception>

#include <fmt/format.h>

#include "core/assets/IGameAssets.h"
#include "core/pools/ObjectPoolManager.h"
#include "core/tween/WaitTweenCases.h"
#include "data/master/BaseDataManager.h"
#include "economy/revive/RevivePopupPresenter.h"
#include "economy/wallet/IWalletManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "progression/tutorial/BaseLevelTutorialBehaviour.h"
#include "scene/blueprint/CameraRecord.h"
#include "scene/blueprint/DispenserRecords.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/blueprint/QueueTableRecord.h"
#include "scene/blueprint/UpgradeRecord.h"
#include "scene/blueprint/WorkerRecord.h"
#include "scene/camera/CameraController.h"
#include "scene/level/LevelChangeZoneBehaviour.h"
#include "scene/level/LevelTreeBuilder.h"
#include "scene/level/LevelView.h"
#include "scene/level/NavMeshController.h"
#include "scene/views/AssetViewHolder.h"
#include "scene/zones/Zone.h"
#include "screens/IScreenManager.h"
#include "world/health/PlayerHealthController.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/player/PlayerController.h"

namespace zorrel::scene {

namespace {

// The controller built last; the static getters and setters work through it.
LevelController* instance = nullptr;

// Kept by the host rather than by a controller, so listeners can subscribe through the static
// methods while no controller exists.
struct LevelEvents {
  Event<LevelData&> onLevelDataLoaded;
  Event<LevelView&> onLevelViewLoaded;
  Event<int> onLevelUnlocked;
};

LevelEvents& Events() {
  return engine::Host::Current().Get<LevelEvents>();
}

void LogError(std::string_view text) {
  engine::Debug::LogError(fmt::format("[LevelController] {0}", text));
}

}  // namespace

// The saved record's side of the controller: it registers with the master data manager and
// hands the record over when it arrives.
class LevelController::DataManager final : public data::BaseDataManager<LevelProgressionData> {
 public:
  DataManager(data::MasterDataManager& masterDataManager, LevelController& owner)
      : BaseDataManager(masterDataManager), owner_(owner) {}

 protected:
  // The record may be null here; InitializeData deals with that case.
  void OnDataLoaded() override {
    BaseDataManager::OnDataLoaded();
    owner_.InitializeData(Data());
  }

 private:
  LevelController& owner_;
};

LevelController::LevelController() {
  instance = this;
}

// The data manager and tree builder are made in the body because the first needs this controller.
// InitializeData can reach treeBuilder_ through UnlockLevel and LoadLevel, so the record must not
// be handed over until this constructor has finished.
LevelController::LevelController(
    data::MasterDataManager& masterDataManager, AssetViewHolder& assetViewHolder,
    LevelBlueprint& levelBlueprint, di::Container& instantiator, WorkerBlueprint& workerBlueprint,
    UpgradeBlueprint& upgradeBlueprint, CrafterBlueprint& crafterBlueprint,
    AutoFillDispenserBlueprint& autoFillDispenserBlueprint, CameraBlueprint& cameraBlueprint,
    QueueTableBlueprint& queueTableBlueprint, BusinessModelBlueprint& businessModelBlueprint,
    core::IGameAssets& gameAssets, economy::IWalletManager& walletManager, di::SignalBus& signalBus,
    OnlineOrderBlueprint& onlineOrderBlueprint, screens::IScreenManager& screenManager)
    : assetViewHolder_(&assetViewHolder),
      levelBlueprint_(&levelBlueprint),
      instantiator_(&instantiator),
      workerBlueprint_(&workerBlueprint),
      upgradeBlueprint_(&upgradeBlueprint),
      crafterBlueprint_(&crafterBlueprint),
      cameraBlueprint_(&cameraBlueprint),
      queueTableBlueprint_(&queueTableBlueprint),
      gameAssets_(&gameAssets),
      walletManager_(&walletManager),
      signalBus_(&signalBus),
      screenManager_(&screenManager) {
  instance = this;
  dataManager_ = std::make_unique<DataManager>(masterDataManager, *this);
  treeBuilder_ = std::make_unique<LevelTreeBuilder>(
      workerBlueprint, upgradeBlueprint, crafterBlueprint, autoFillDispenserBlueprint,
      queueTableBlueprint, businessModelBlueprint, onlineOrderBlueprint);
}

LevelController::~LevelController() {
  // Cancelled first, so that navigation and revive callbacks still holding this pointer return
  // without touching it.
  lifetime_.Cancel();
  if (unloadWatch_)
    unloadWatch_->Kill();
  // A newer controller may already have taken the place; clearing it without this test would cut
  // that one off.
  if (instance == this)
    instance = nullptr;
}

LevelController* LevelController::GetInstance() {
  return instance;
}

// The fallback 0 is also the id of the first level, so a caller cannot tell "no progression yet"
// from "level 0".
int LevelController::GetCurrentLevelId() {
  if (instance == nullptr || !instance->data_)
    return 0;
  return instance->data_->CurrentLevelId;
}

// Writes only the saved number: no scene is loaded and the level is not checked for being
// unlocked. InitializeData makes that check when the record is next handed over.
void LevelController::SetCurrentLevelId(int newLevelId) {
  if (instance == nullptr || !instance->data_) {
    LogError("No level progression to set the current level of");
    return;
  }
  instance->data_->CurrentLevelId = newLevelId;
}

EventSink<LevelData&> LevelController::OnLevelDataLoaded() {
  return Events().onLevelDataLoaded.Sink();
}

EventSink<LevelView&> LevelController::OnLevelViewLoaded() {
  return Events().onLevelViewLoaded.Sink();
}

EventSink<int> LevelController::OnLevelUnlocked() {
  return Events().onLevelUnlocked.Sink();
}

// Chooses the level to start with. An empty record first gets level 0. If the saved level is 3 but
// only 0 and 1 are unlocked, the first entry, 0, is loaded instead; the saved number changes only
// in LoadLevel. Exceptions, such as one from a missing table row, end here as a log entry, with no
// level guaranteed to be loaded.
void LevelController::InitializeData(std::shared_ptr<LevelProgressionData> data) {
  data_ = std::move(data);
  if (!data_) {
    // The store keeps an unreadable record as it is; nothing here writes over it.
    LogError("The level progression could not be read: no level is loaded");
    return;
  }
  try {
    if (data_->UnlockedLevels.empty())
      UnlockLevel(0);
    int levelId = data_->CurrentLevelId;
    if (!IsLevelUnlocked(levelId) && !data_->UnlockedLevels.empty()) {
      const int first = data_->UnlockedLevels.front().Id;
      LogError(fmt::format("The saved current level {0} is not unlocked: level {1} loads", levelId,
                           first));
      levelId = first;
    }
    LoadLevel(levelId);
  } catch (const std::exception& error) {
    LogError(error.what());
  }
}

data::IInitializeDataOnStart* LevelController::DataManagerEntry() const {
  return dataManager_.get();
}

// Gives the entry inside the saved list, not a copy, so changes made through the pointer are
// changes to the progression.
LevelData* LevelController::FindLevel(int levelId) const {
  if (!data_)
    return nullptr;
  for (LevelData& level : data_->UnlockedLevels) {
    if (level.Id == levelId)
      return &level;
  }
  return nullptr;
}

bool LevelController::IsLevelUnlocked(int levelID) const {
  return FindLevel(levelID) != nullptr;
}

// The row is fetched before anything is changed, so a failing lookup leaves wallet and progression
// as they were. The level is completed with its zones before it joins the list, and listeners are
// told last, when IsLevelUnlocked already answers true for it.
void LevelController::UnlockLevel(int levelId) {
  if (!data_) {
    LogError("No level progression to unlock a level in");
    return;
  }
  if (IsLevelUnlocked(levelId)) {
    engine::Debug::LogError(fmt::format("Level with id {0} is already unlocked!", levelId));
    return;
  }
  const LevelRecord& row = levelBlueprint_->GetDataById(levelId);
  // An amount of 0 names the level's currency to the wallet without granting any of it.
  walletManager_->Add(row.DefaultSoftCurrencyId, 0);
  LevelData level;
  level.Id = levelId;
  level.LevelRecord = &row;
  level.State.SetValue(PoiState::Opened);
  treeBuilder_->AddZones(level, row);
  data_->UnlockedLevels.push_back(std::move(level));
  Events().onLevelUnlocked.Invoke(levelId);
}

// Only an unlocked level can be loaded. Both lookups come before the current level is replaced, so
// a locked level leaves the old one in place.
void LevelController::LoadLevel(int levelID) {
  LevelData* level = FindLevel(levelID);
  if (level == nullptr) {
    engine::Debug::LogError(fmt::format("Level with id {0} is not unlocked!", levelID));
    return;
  }
  const LevelRecord& row = levelBlueprint_->GetDataById(levelID);
  data_->CurrentLevelId = levelID;
  currentLevelData_ = level;
  // Must precede the scene's start: OnLevelViewCreated matches the view's zones against the saved
  // ones by position.
  treeBuilder_->MigrateLevel(*level, row);
  // Additive, so the scenes already loaded stay. A null operation is only logged, and the data
  // event below is raised all the same; the view has its own event, raised much later in
  // OnFirstNavMeshBuilt.
  if (engine::SceneManager::LoadSceneAsync(row.SceneName, engine::LoadSceneMode::Additive) ==
      nullptr) {
    LogError(fmt::format("Level {0} names the scene \"{1}\", which the game does not have", levelID,
                         row.SceneName));
  }
  Events().onLevelDataLoaded.Invoke(*currentLevelData_);
}

// For a level already unlocked the first call only logs, and the second loads it. LoadLevel finds
// nothing for a new level unless UnlockLevel has run before it.
void LevelController::ActivateLevel(int index) {
  UnlockLevel(index);
  LoadLevel(index);
}

// Ties a started level view to the saved level. LoadLevel must have set the current level data
// first; without it the view is remembered but nothing is bound.
void LevelController::OnLevelViewCreated(LevelView& levelView) {
  currentLevelView_ = &levelView;
  if (currentLevelData_ == nullptr) {
    LogError("A level view started while no level is loaded");
    return;
  }
  InstantiatePlayer();
  const std::vector<Zone*>& zones = levelView.Zones();
  std::vector<ZoneData>& saved = currentLevelData_->Zones;
  // A mismatch does not stop the binding. With five zones in the view and four saved, zones 0 to 3
  // are bound and zone 4 is logged and skipped; saved zones beyond the view's count are left
  // alone.
  if (zones.size() != saved.size()) {
    LogError(fmt::format("The level view of level {0} has {1} zones, its saved level {2}",
                         currentLevelData_->Id, zones.size(), saved.size()));
  }
  std::vector<Zone*> bound;
  for (std::size_t i = 0; i < zones.size(); ++i) {
    Zone* zone = zones[i];
    if (zone == nullptr)
      continue;
    if (i >= saved.size() || saved[i].ZoneRecord == nullptr) {
      LogError(fmt::format("Zone {0} of the level view has no saved zone: left unbound", i));
      continue;
    }
    // The camera table is keyed by the zone's position as text, so the third zone looks up "2".
    // Reordering zones in the view therefore changes their cameras as well as their saved data.
    const std::string cameraId = std::to_string(i);
    const CameraRecord* cameraRow = cameraBlueprint_->TryGetValue(cameraId);
    if (cameraRow == nullptr)
      LogError(fmt::format("No \"Camera\" row {0}: zone {0} keeps its scene camera", cameraId));
    zone->BindData(saved[i], cameraRow, *instantiator_, *walletManager_, *signalBus_);
    bound.push_back(zone);
  }
  // A second pass, so that when the first zone initialises, the other bound zones have their data
  // too.
  for (Zone* zone : bound)
    zone->Initialise();
  if (progression::BaseLevelTutorialBehaviour* tutorial = levelView.LevelTutorialBehaviour())
    tutorial->Initialise(*this, *walletManager_, *signalBus_);
  // The gates are bound to these records by reference, so the controller has to keep them while
  // the level lives. Each is allocated on its own, which keeps its address fixed as the list
  // grows.
  levelChangeData_.clear();
  for (LevelChangeZoneBehaviour* door : levelView.LevelChangeZoneBehaviours()) {
    if (door == nullptr)
      continue;
    const LevelRecord* target = levelBlueprint_->TryGetValue(door->LevelIndex());
    if (target == nullptr)
      continue;
    auto shown = std::make_unique<LevelData>();
    shown->Id = door->LevelIndex();
    shown->LevelRecord = target;
    // This record is made for the gate alone and is not the saved progression entry, so its state
    // says nothing about whether the target level is unlocked.
    shown->State.SetValue(PoiState::Disabled);
    door->BindData(*shown);
    door->InitialisePoiState();
    levelChangeData_.push_back(std::move(shown));
  }
  NavMeshController::Initialise(assetViewHolder_ != nullptr ? assetViewHolder_->navMeshSurface
                                                            : nullptr);
  // The build may finish after this controller is gone, hence the token is copied into the
  // callback and tested before this is used.
  const CancellationToken alive = lifetime_.Token();
  NavMeshController::CalculateNavMesh([this, alive] {
    if (!alive.IsCancelled())
      OnFirstNavMeshBuilt();
  });
}

// The view may have been unloaded during the build; then no event is raised.
void LevelController::OnFirstNavMeshBuilt() {
  if (LevelView* view = currentLevelView_.Get())
    Events().onLevelViewLoaded.Invoke(*view);
}

// Spawns and places the player. The old death subscription goes first, so the early returns below
// do not leave it tied to a previous player.
void LevelController::InstantiatePlayer() {
  playerDeath_.Reset();
  engine::GameObject* prefab =
      assetViewHolder_ != nullptr ? assetViewHolder_->playerPrefab : nullptr;
  core::ObjectPoolManager* pools = core::ObjectPoolManager::Instance();
  if (prefab == nullptr || pools == nullptr) {
    LogError("No player template to spawn");
    return;
  }
  engine::GameObject* spawned = pools->Spawn(prefab);
  if (spawned == nullptr) {
    LogError("The player could not be spawned");
    return;
  }
  engine::Transform& transform = spawned->transform();
  // A pooled object can come back with the placement of its last use, so it is reset before the
  // spawn point is applied. The quaternion is the identity, with w given first.
  transform.SetLocalPosition(glm::vec3(0));
  transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  transform.SetLocalScale(glm::vec3(1));
  auto* brain = spawned->GetComponent<world::HumanObjectBrain>();
  // Stored before the null test, so a template without a brain also clears the reference to the
  // previous player.
  playerObject_ = brain;
  if (brain == nullptr) {
    LogError("The player template has no HumanObjectBrain");
    return;
  }
  brain->Initialise();
  auto* player = spawned->GetComponent<world::PlayerController>();
  if (LevelView* view = currentLevelView_.Get()) {
    // Through the player, so its navigation agent starts from the spawn point too.
    if (player != nullptr) {
      player->LevelStart(view->GetSpawnPoint());
    } else {
      transform.SetPosition(view->GetSpawnPoint());
    }
  }
  if (player != nullptr)
    CameraController::SetMainTarget(player->CameraTarget());
  if (auto* health = spawned->GetComponent<world::PlayerHealthController>())
    playerDeath_ = health->OnPlayerDie().Subscribe([this] { OnPlayerDie(); });
}

// The popup is opened without being awaited, and the answer may come after this controller is
// destroyed, so the action tests the token before calling Revive.
void LevelController::OnPlayerDie() {
  if (screenManager_ == nullptr)
    return;
  const CancellationToken alive = lifetime_.Token();
  economy::RevivePopupModel model;
  model.reviveAction = [this, alive](bool isRevive) {
    if (!alive.IsCancelled())
      Revive(isRevive);
  };
  screenManager_->OpenScreen<economy::RevivePopupPresenter>(std::move(model)).Forget();
}

// Both answers end in full health. Accepting leaves the player in place with what is carried;
// declining first drops the items and moves the player to the spawn point, or to the origin if the
// view is gone.
void LevelController::Revive(bool isRevive) {
  world::HumanObjectBrain* brain = playerObject_.Get();
  if (brain == nullptr)
    return;
  if (!isRevive) {
    world::DropAllItemSignal drop;
    drop.IsDisableHands = true;
    brain->Dispatch(drop);
    if (auto* player = brain->GetComponent<world::PlayerController>()) {
      LevelView* view = currentLevelView_.Get();
      player->Teleport(view != nullptr ? view->GetSpawnPoint() : glm::vec3(0));
    }
  }
  if (auto* health = brain->GetComponent<world::UnitHealthController>())
    health->RegenWithMaxHealth();
}

// Clears the level's services while its view still exists, then asks for the scene to be unloaded.
// The current level data is not reset: it supplies the scene name here and keeps answering
// currency queries until LoadLevel replaces it.
void LevelController::UnloadLevel(std::function<void()> onSceneUnloaded) {
  try {
    NavMeshController::Reset();
    if (LevelView* view = currentLevelView_.Get())
      view->Unload();
    playerDeath_.Reset();
    if (core::ObjectPoolManager* pools = core::ObjectPoolManager::Instance())
      pools->RecycleAll();
  } catch (const std::exception& error) {
    // A failure in the cleanup is logged and goes no further, so the scene is still unloaded and
    // the caller's callback is not lost with it.
    engine::Debug::LogException(fmt::format("[LevelController] {0}", error.what()));
  }
  // Cleared before the callback can run, because the callback may activate the next level, and
  // clearing afterwards could wipe what that level has set.
  currentLevelView_ = nullptr;
  playerObject_ = nullptr;
  levelChangeData_.clear();
  std::shared_ptr<engine::AsyncOperation> unloading;
  if (currentLevelData_ != nullptr && currentLevelData_->LevelRecord != nullptr)
    unloading = engine::SceneManager::UnloadSceneAsync(currentLevelData_->LevelRecord->SceneName);
  // With nothing to unload the callback runs within this call; otherwise a level change waiting
  // for it would stall behind its fade.
  if (unloading == nullptr) {
    if (onSceneUnloaded)
      onSceneUnloaded();
    return;
  }
  // One watch is kept at a time, so a second unload gives up the callback of an earlier one still
  // pending.
  if (unloadWatch_)
    unloadWatch_->Kill();
  unloadWatch_ =
      core::TweenExtensions::OnCompleted(unloading, [callback = std::move(onSceneUnloaded)] {
        if (callback)
          callback();
      });
}

LevelView* LevelController::CurrentLevelView() const {
  return currentLevelView_.Get();
}

world::HumanObjectBrain* LevelController::PlayerObject() const {
  return playerObject_.Get();
}

// Empty when no level has been loaded; GetLevelDefaultCurrency passes that on to the wallet as it
// is.
std::string LevelController::GetLevelDefaultCurrencyId() const {
  if (currentLevelData_ == nullptr || currentLevelData_->LevelRecord == nullptr)
    return {};
  return currentLevelData_->LevelRecord->DefaultSoftCurrencyId;
}

economy::Currency* LevelController::GetLevelDefaultCurrency() const {
  if (walletManager_ == nullptr)
    return nullptr;
  return walletManager_->Get(GetLevelDefaultCurrencyId());
}

bool LevelController::HasObjectRequiredItemAllZone() const {
  LevelView* view = currentLevelView_.Get();
  if (view == nullptr)
    return false;
  for (Zone* zone : view->Zones()) {
    if (zone != nullptr && zone->HasObjectRequiredItem())
      return true;
  }
  return false;
}

// Takes at most one demand from each zone and picks among those, so zones with a demand have equal
// weight however many objects they hold.
world::ObjectBrain* LevelController::GetAllZoneObjectDemand() const {
  LevelView* view = currentLevelView_.Get();
  if (view == nullptr)
    return nullptr;
  std::vector<world::ObjectBrain*> demands;
  for (Zone* zone : view->Zones()) {
    if (zone == nullptr)
      continue;
    if (world::ObjectBrain* demand = zone->GetObjectDemand())
      demands.push_back(demand);
  }
  if (demands.empty())
    return nullptr;
  // The pick is used as an index, so the upper bound has to be exclusive: three demands give 0, 1
  // or 2.
  const int pick = engine::Host::Current().random().Range(0, static_cast<int>(demands.size()));
  return demands[static_cast<std::size_t>(pick)];
}

bool LevelController::HasAnySupplierAllZone(const world::RequirementMap& itemTypes) const {
  LevelView* view = currentLevelView_.Get();
  if (view == nullptr)
    return false;
  for (Zone* zone : view->Zones()) {
    if (zone != nullptr && zone->HasAnySupplier(itemTypes))
      return true;
  }
  return false;
}

// The first zone in the view's order that has a match wins, with no comparison of distance or
// load. No match gives a null dispenser and an empty type, so callers test the pointer.
std::pair<stations::BaseDispenser*, std::string> LevelController::GetAllZoneDispenser(
    const world::RequirementMap& itemTypes) const {
  if (LevelView* view = currentLevelView_.Get()) {
    for (Zone* zone : view->Zones()) {
      if (zone == nullptr)
        continue;
      auto found = zone->GetDispenser(itemTypes);
      if (found.first != nullptr)
        return found;
    }
  }
  return {nullptr, std::string()};
}

// The default state counts only when the entry is first made; later calls return the saved state
// whatever default they pass.
UIData* LevelController::GetUIData(const std::string& id, PoiState defaultPoiState) {
  if (!data_)
    return nullptr;
  auto found = data_->UnlockedUI.find(id);
  if (found == data_->UnlockedUI.end()) {
    UIData made;
    made.Id = id;
    made.State.SetValue(defaultPoiState);
    found = data_->UnlockedUI.emplace(id, std::move(made)).first;
  }
  return &found->second;
}

// Here the state passed in overwrites the saved one, but only for an entry that exists: an unknown
// id is ignored and not created.
void LevelController::SetUIData(const std::string& id, PoiState defaultPoiState) {
  if (!data_)
    return;
  auto found = data_->UnlockedUI.find(id);
  if (found != data_->UnlockedUI.end())
    found->second.State.SetValue(defaultPoiState);
}

// Tries the tables in a fixed order: zones, crafters, upgrades, queue tables, workers. Once
// matched is set, later tables cannot override it. Crafters and upgrades match when their name
// occurs anywhere in the id, so a crafter "Oven" would match "Oven_1", and with overlapping names
// the earlier row wins.
async::Task<render::SpritePtr> LevelController::GetIcon(std::string id, int index) {
  std::string key;
  bool matched = false;
  for (const auto& [levelId, level] : *levelBlueprint_) {
    for (const ZoneRecord& zone : level.Zones) {
      // The level is not compared, so the first level row holding a zone with this number supplies
      // the icon.
      if (!matched && id.find("Zone") != std::string::npos && index == zone.ZoneId) {
        key = zone.ZoneIcon;
        matched = true;
      }
    }
  }
  for (const auto& [crafterId, crafter] : *crafterBlueprint_) {
    if (!matched && id.find(crafter.Id) != std::string::npos) {
      key = crafter.Icon;
      matched = true;
    }
  }
  for (const auto& [type, upgrade] : *upgradeBlueprint_) {
    if (!matched && id.find(upgrade.UpgradeType) != std::string::npos) {
      key = upgrade.Icon;
      matched = true;
    }
  }
  if (!matched && id.find("QueueTable") != std::string::npos) {
    if (const QueueTableGroupRecord* queue = queueTableBlueprint_->TryGetValue(index)) {
      key = queue->Icon;
      matched = true;
    }
  }
  if (!matched) {
    // The last resort needs the whole id to equal a worker's key, not merely contain it.
    if (const WorkerRecord* worker = workerBlueprint_->TryGetValue(id)) {
      key = worker->Avatar;
      matched = true;
    }
  }
  if (!matched)
    co_return nullptr;
  // The handle is a named local of the coroutine, so it lives until the awaited load has finished.
  auto handle = gameAssets_->LoadAssetAsync<render::Sprite>(key, true, "");
  auto loading = handle.Task();
  render::SpritePtr sprite = co_await loading;
  co_return sprite;
}

}  // namespace zorrel::scene
