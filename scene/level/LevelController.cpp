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
#include "scene/blueprint/BusinessModelRecord.h"
#include "scene/blueprint/CameraRecord.h"
#include "scene/blueprint/DispenserRecords.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/blueprint/QueueTableRecord.h"
#include "scene/blueprint/UpgradeRecord.h"
#include "scene/blueprint/WorkerRecord.h"
#include "scene/camera/CameraController.h"
#include "scene/level/LevelChangeZoneBehaviour.h"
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

LevelController* instance = nullptr;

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

PoiState StateFrom(bool isPermanentOpened) {
  return isPermanentOpened ? PoiState::Opened : PoiState::Disabled;
}

WorkerData NewWorker(int index) {
  WorkerData worker;
  worker.Index = index;
  worker.IsHired = false;
  worker.IsUnlocked = index == 0;
  return worker;
}

void FillWorkers(std::vector<WorkerData>& workers, std::size_t rows) {
  for (std::size_t i = workers.size(); i < rows; ++i)
    workers.push_back(NewWorker(static_cast<int>(i)));
}

template <class TData>
TData NewPoint(int id, bool isPermanentOpened) {
  TData data;
  data.Id = id;
  data.State.SetValue(StateFrom(isPermanentOpened));
  return data;
}

// Workers match their rows by position.
template <class LogStale>
void AttachWorkers(std::vector<WorkerData>& workers,
                   const data::BlueprintByRow<HireWorkerRecord>& rows,
                   const WorkerBlueprint& workerBlueprint, const std::string& where,
                   LogStale&& logStale) {
  for (std::size_t j = 0; j < workers.size(); ++j) {
    WorkerData& worker = workers[j];
    worker.HireWorkerRecord = nullptr;
    worker.WorkerRecord = nullptr;
    if (j >= rows.Count()) {
      logStale(fmt::format("{0} worker {1}", where, j));
      continue;
    }
    worker.HireWorkerRecord = &rows[j];
    worker.WorkerRecord = &workerBlueprint.GetDataById(rows[j].WorkerId);
  }
}

}  // namespace

// The saved record's side of the controller: it registers with the master data manager and
// hands the record over when it arrives.
class LevelController::DataManager final : public data::BaseDataManager<LevelProgressionData> {
 public:
  DataManager(data::MasterDataManager& masterDataManager, LevelController& owner)
      : BaseDataManager(masterDataManager), owner_(owner) {}

 protected:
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
      autoFillDispenserBlueprint_(&autoFillDispenserBlueprint),
      cameraBlueprint_(&cameraBlueprint),
      queueTableBlueprint_(&queueTableBlueprint),
      businessModelBlueprint_(&businessModelBlueprint),
      gameAssets_(&gameAssets),
      walletManager_(&walletManager),
      signalBus_(&signalBus),
      onlineOrderBlueprint_(&onlineOrderBlueprint),
      screenManager_(&screenManager) {
  instance = this;
  dataManager_ = std::make_unique<DataManager>(masterDataManager, *this);
}

LevelController::~LevelController() {
  lifetime_.Cancel();
  if (unloadWatch_)
    unloadWatch_->Kill();
  if (instance == this)
    instance = nullptr;
}

LevelController* LevelController::GetInstance() {
  return instance;
}

int LevelController::GetCurrentLevelId() {
  if (instance == nullptr || !instance->data_)
    return 0;
  return instance->data_->CurrentLevelId;
}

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
  walletManager_->Add(row.DefaultSoftCurrencyId, 0);
  LevelData level;
  level.Id = levelId;
  level.LevelRecord = &row;
  level.State.SetValue(PoiState::Opened);
  for (const ZoneRecord& zoneRow : row.Zones) {
    ZoneData zone = NewPoint<ZoneData>(zoneRow.ZoneId, zoneRow.ZoneIsPermanentOpened);
    FillZone(zone, zoneRow, true);
    level.Zones.push_back(std::move(zone));
  }
  data_->UnlockedLevels.push_back(std::move(level));
  Events().onLevelUnlocked.Invoke(levelId);
}

void LevelController::FillZone(ZoneData& zone, const ZoneRecord& row, bool unlocking) {
  FillWorkers(zone.WorkerInZoneData, row.Workers.Count());
  for (const auto& [key, dispenser] : row.Dispensers) {
    const int id = dispenser.DispenserIndexInZone;
    const bool open = dispenser.DispenserIsPermanentOpened;
    switch (dispenser.DispenserType) {
      case DispenserType::Supplier:
        if (!zone.Dispensers.contains(key))
          zone.Dispensers.emplace(key, NewPoint<DispenserData>(id, open));
        break;
      case DispenserType::Crafter: {
        auto found = zone.Crafters.find(key);
        if (found == zone.Crafters.end()) {
          CrafterData crafter = NewPoint<CrafterData>(id, open);
          crafter.CrafterId = dispenser.DispenserId;
          found = zone.Crafters.emplace(key, std::move(crafter)).first;
        }
        if (unlocking)
          FillCrafter(found->second, crafterBlueprint_->GetDataById(dispenser.DispenserId));
        else if (const CrafterRecord* crafterRow =
                     crafterBlueprint_->TryGetValue(dispenser.DispenserId))
          FillCrafter(found->second, *crafterRow);
        break;
      }
      case DispenserType::AutoFillSupplier:
        if (!zone.AutoFillDispensers.contains(key))
          zone.AutoFillDispensers.emplace(key, NewPoint<AutoFillDispenserData>(id, open));
        break;
    }
  }
  for (std::size_t i = 0; i < row.TableGroups.Count(); ++i) {
    const TableGroupRecord& groupRow = row.TableGroups[i];
    if (i >= zone.TableGroups.size()) {
      zone.TableGroups.push_back(
          NewPoint<TableGroupData>(groupRow.TableGroupId, groupRow.TableGroupIsPermanentOpened));
    }
    TableGroupData& group = zone.TableGroups[i];
    for (std::size_t k = group.Tables.size(); k < groupRow.Tables.Count(); ++k) {
      const TableRecord& tableRow = groupRow.Tables[k];
      group.Tables.push_back(
          NewPoint<TableData>(tableRow.TableId, tableRow.TableIsPermanentOpened));
    }
  }
  for (const auto& [key, poiRow] : row.UpgradePois) {
    if (zone.UpgradePois.contains(key))
      continue;
    UpgradePoiData poi;
    poi.StringId = poiRow.UpgradePOIId;
    poi.State.SetValue(StateFrom(poiRow.UpgradePOIIsPermanentOpened));
    zone.UpgradePois.emplace(key, std::move(poi));
  }
  if (const QueueTableGroupRecord* queues = queueTableBlueprint_->TryGetValue(row.ZoneId)) {
    for (const auto& [index, queueRow] : queues->QueueTableRecords) {
      if (!zone.QueueTables.contains(index)) {
        zone.QueueTables.emplace(index,
                                 NewPoint<QueueTableData>(queueRow.QueueTableIndexInZone,
                                                          queueRow.QueueTableIsPermanentOpened));
      }
    }
  }
  if (const BusinessModelZoneRecord* models = businessModelBlueprint_->TryGetValue(row.ZoneId)) {
    for (const auto& [index, modelRow] : models->BusinessModelRecords) {
      if (!zone.BusinessModels.contains(index)) {
        zone.BusinessModels.emplace(
            index, NewPoint<BusinessModelData>(modelRow.BusinessModelIndexInZone,
                                               modelRow.BusinessIsPermanentOpened));
      }
    }
  }
  if (const OnlineOrderZoneRecord* orders = onlineOrderBlueprint_->TryGetValue(row.ZoneId)) {
    for (const auto& [index, orderRow] : orders->OnlineOrderRecords) {
      if (!zone.OnlineOrders.contains(index)) {
        zone.OnlineOrders.emplace(
            index, NewPoint<OnlineOrderModelData>(orderRow.BusinessModelIndexInZone,
                                                  orderRow.BusinessIsPermanentOpened));
      }
    }
  }
}

void LevelController::FillCrafter(CrafterData& crafter, const CrafterRecord& row) {
  for (const std::string& type : row.Upgrades) {
    if (!crafter.Upgrades.contains(type))
      crafter.Upgrades.emplace(type, world::Upgrade(type, 1));
  }
  FillWorkers(crafter.WorkerInCrafterData, row.Workers.Count());
}

void LevelController::LogStale(const std::string& what) {
  if (staleLogged_.insert(what).second)
    LogError(fmt::format("{0} has no table row: it is kept as saved and left out", what));
}

void LevelController::AttachZone(ZoneData& zone, const ZoneRecord& row) {
  const std::string where = fmt::format("Zone {0}", zone.Id);
  zone.ZoneRecord = &row;
  auto stale = [this](const std::string& what) { LogStale(what); };
  AttachWorkers(zone.WorkerInZoneData, row.Workers, *workerBlueprint_, where, stale);
  for (auto& [key, dispenser] : zone.Dispensers) {
    dispenser.DispenserZoneRecord = row.Dispensers.TryGetValue(dispenser.Id);
    if (dispenser.DispenserZoneRecord == nullptr)
      LogStale(fmt::format("{0} dispenser {1}", where, dispenser.Id));
  }
  for (auto& [key, dispenser] : zone.AutoFillDispensers) {
    dispenser.DispenserZoneRecord = row.Dispensers.TryGetValue(dispenser.Id);
    dispenser.AutoFillDispenserRecord = nullptr;
    if (dispenser.DispenserZoneRecord == nullptr) {
      LogStale(fmt::format("{0} auto-fill dispenser {1}", where, dispenser.Id));
      continue;
    }
    dispenser.AutoFillDispenserRecord =
        &autoFillDispenserBlueprint_->GetDataById(dispenser.DispenserZoneRecord->DispenserId);
  }
  for (auto& [key, crafter] : zone.Crafters) {
    crafter.DispenserZoneRecord = row.Dispensers.TryGetValue(crafter.Id);
    crafter.CrafterRecord = nullptr;
    const std::string name = fmt::format("{0} crafter {1}", where, crafter.Id);
    if (crafter.DispenserZoneRecord == nullptr) {
      LogStale(name);
      continue;
    }
    crafter.CrafterRecord =
        crafterBlueprint_->TryGetValue(crafter.DispenserZoneRecord->DispenserId);
    if (crafter.CrafterRecord == nullptr) {
      LogStale(fmt::format("{0} ({1})", name, crafter.DispenserZoneRecord->DispenserId));
      continue;
    }
    AttachWorkers(crafter.WorkerInCrafterData, crafter.CrafterRecord->Workers, *workerBlueprint_,
                  name, stale);
    for (auto& [type, upgrade] : crafter.Upgrades) {
      upgrade.UpgradeRecord = upgradeBlueprint_->TryGetValue(upgrade.Type());
      if (upgrade.UpgradeRecord == nullptr)
        LogStale(fmt::format("{0} upgrade {1}", name, upgrade.Type()));
    }
  }
  for (std::size_t j = 0; j < zone.TableGroups.size(); ++j) {
    TableGroupData& group = zone.TableGroups[j];
    group.TableGroupRecord = j < row.TableGroups.Count() ? &row.TableGroups[j] : nullptr;
    if (group.TableGroupRecord == nullptr) {
      LogStale(fmt::format("{0} table group {1}", where, j));
      for (TableData& table : group.Tables)
        table.TableRecord = nullptr;
      continue;
    }
    const auto& tables = group.TableGroupRecord->Tables;
    for (std::size_t k = 0; k < group.Tables.size(); ++k) {
      group.Tables[k].TableRecord = k < tables.Count() ? &tables[k] : nullptr;
      if (group.Tables[k].TableRecord == nullptr)
        LogStale(fmt::format("{0} table {1}.{2}", where, j, k));
    }
  }
  for (auto& [key, poi] : zone.UpgradePois) {
    poi.UpgradePoiRecord = row.UpgradePois.TryGetValue(key);
    if (poi.UpgradePoiRecord == nullptr) {
      // As the zone does for a point it finds without a record: a row of its id alone.
      UpgradePoiRecord& made = synthesisedUpgradePois_.emplace_back();
      made.UpgradePOIId = key;
      poi.UpgradePoiRecord = &made;
    }
  }
  const QueueTableGroupRecord* queues = queueTableBlueprint_->TryGetValue(zone.Id);
  for (auto& [key, queue] : zone.QueueTables) {
    queue.QueueTableRecord = queues ? queues->QueueTableRecords.TryGetValue(queue.Id) : nullptr;
    if (queue.QueueTableRecord == nullptr)
      LogStale(fmt::format("{0} queue table {1}", where, queue.Id));
  }
  const BusinessModelZoneRecord* models = businessModelBlueprint_->TryGetValue(zone.Id);
  for (auto& [key, model] : zone.BusinessModels) {
    const BusinessModelRecord* modelRow =
        models ? models->BusinessModelRecords.TryGetValue(model.Id) : nullptr;
    model.SetBusinessModelRecord(modelRow);
    if (modelRow == nullptr)
      LogStale(fmt::format("{0} station {1}", where, model.Id));
  }
  const OnlineOrderZoneRecord* orders = onlineOrderBlueprint_->TryGetValue(zone.Id);
  for (auto& [key, order] : zone.OnlineOrders) {
    const OnlineOrderRecord* orderRow =
        orders ? orders->OnlineOrderRecords.TryGetValue(order.Id) : nullptr;
    order.SetBusinessModelRecord(orderRow);
    if (orderRow == nullptr)
      LogStale(fmt::format("{0} online orders {1}", where, order.Id));
  }
}

void LevelController::MigrateLevel(LevelData& level, const LevelRecord& row) {
  level.LevelRecord = &row;
  for (std::size_t i = level.Zones.size(); i < row.Zones.Count(); ++i) {
    const ZoneRecord& zoneRow = row.Zones[i];
    level.Zones.push_back(NewPoint<ZoneData>(zoneRow.ZoneId, zoneRow.ZoneIsPermanentOpened));
  }
  for (std::size_t i = 0; i < level.Zones.size(); ++i) {
    ZoneData& zone = level.Zones[i];
    if (i >= row.Zones.Count()) {
      zone.ZoneRecord = nullptr;
      LogStale(fmt::format("Level {0} zone {1}", level.Id, i));
      continue;
    }
    FillZone(zone, row.Zones[i], false);
    AttachZone(zone, row.Zones[i]);
  }
}

void LevelController::LoadLevel(int levelID) {
  LevelData* level = FindLevel(levelID);
  if (level == nullptr) {
    engine::Debug::LogError(fmt::format("Level with id {0} is not unlocked!", levelID));
    return;
  }
  const LevelRecord& row = levelBlueprint_->GetDataById(levelID);
  data_->CurrentLevelId = levelID;
  currentLevelData_ = level;
  MigrateLevel(*level, row);
  if (engine::SceneManager::LoadSceneAsync(row.SceneName, engine::LoadSceneMode::Additive) ==
      nullptr) {
    LogError(fmt::format("Level {0} names the scene \"{1}\", which the game does not have", levelID,
                         row.SceneName));
  }
  Events().onLevelDataLoaded.Invoke(*currentLevelData_);
}

void LevelController::ActivateLevel(int index) {
  UnlockLevel(index);
  LoadLevel(index);
}

void LevelController::OnLevelViewCreated(LevelView& levelView) {
  currentLevelView_ = &levelView;
  if (currentLevelData_ == nullptr) {
    LogError("A level view started while no level is loaded");
    return;
  }
  InstantiatePlayer();
  const std::vector<Zone*>& zones = levelView.Zones();
  std::vector<ZoneData>& saved = currentLevelData_->Zones;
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
    const std::string cameraId = std::to_string(i);
    const CameraRecord* cameraRow = cameraBlueprint_->TryGetValue(cameraId);
    if (cameraRow == nullptr)
      LogError(fmt::format("No \"Camera\" row {0}: zone {0} keeps its scene camera", cameraId));
    zone->BindData(saved[i], cameraRow, *instantiator_, *walletManager_, *signalBus_);
    bound.push_back(zone);
  }
  for (Zone* zone : bound)
    zone->Initialise();
  if (progression::BaseLevelTutorialBehaviour* tutorial = levelView.LevelTutorialBehaviour())
    tutorial->Initialise(*this, *walletManager_, *signalBus_);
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
    shown->State.SetValue(PoiState::Disabled);
    door->BindData(*shown);
    door->InitialisePoiState();
    levelChangeData_.push_back(std::move(shown));
  }
  NavMeshController::Initialise(assetViewHolder_ != nullptr ? assetViewHolder_->navMeshSurface
                                                            : nullptr);
  const CancellationToken alive = lifetime_.Token();
  NavMeshController::CalculateNavMesh([this, alive] {
    if (!alive.IsCancelled())
      OnFirstNavMeshBuilt();
  });
}

void LevelController::OnFirstNavMeshBuilt() {
  if (LevelView* view = currentLevelView_.Get())
    Events().onLevelViewLoaded.Invoke(*view);
}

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
  transform.SetLocalPosition(glm::vec3(0));
  transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  transform.SetLocalScale(glm::vec3(1));
  auto* brain = spawned->GetComponent<world::HumanObjectBrain>();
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

void LevelController::UnloadLevel(std::function<void()> onSceneUnloaded) {
  try {
    NavMeshController::Reset();
    if (LevelView* view = currentLevelView_.Get())
      view->Unload();
    playerDeath_.Reset();
    if (core::ObjectPoolManager* pools = core::ObjectPoolManager::Instance())
      pools->RecycleAll();
  } catch (const std::exception& error) {
    engine::Debug::LogException(fmt::format("[LevelController] {0}", error.what()));
  }
  currentLevelView_ = nullptr;
  playerObject_ = nullptr;
  levelChangeData_.clear();
  std::shared_ptr<engine::AsyncOperation> unloading;
  if (currentLevelData_ != nullptr && currentLevelData_->LevelRecord != nullptr)
    unloading = engine::SceneManager::UnloadSceneAsync(currentLevelData_->LevelRecord->SceneName);
  if (unloading == nullptr) {
    if (onSceneUnloaded)
      onSceneUnloaded();
    return;
  }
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
  const int pick = engine::Host::Current().random().Range(0, static_cast<int>(demands.size()));
  return demands[static_cast<std::size_t>(pick)];
}

bool LevelController::HasAnySupplierAllZone(const stations::RequirementMap& itemTypes) const {
  LevelView* view = currentLevelView_.Get();
  if (view == nullptr)
    return false;
  for (Zone* zone : view->Zones()) {
    if (zone != nullptr && zone->HasAnySupplier(itemTypes))
      return true;
  }
  return false;
}

std::pair<stations::BaseDispenser*, std::string> LevelController::GetAllZoneDispenser(
    const stations::RequirementMap& itemTypes) const {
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

void LevelController::SetUIData(const std::string& id, PoiState defaultPoiState) {
  if (!data_)
    return;
  auto found = data_->UnlockedUI.find(id);
  if (found != data_->UnlockedUI.end())
    found->second.State.SetValue(defaultPoiState);
}

async::Task<render::SpritePtr> LevelController::GetIcon(std::string id, int index) {
  std::string key;
  bool matched = false;
  for (const auto& [levelId, level] : *levelBlueprint_) {
    for (const ZoneRecord& zone : level.Zones) {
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
    if (const WorkerRecord* worker = workerBlueprint_->TryGetValue(id)) {
      key = worker->Avatar;
      matched = true;
    }
  }
  if (!matched)
    co_return nullptr;
  auto handle = gameAssets_->LoadAssetAsync<render::Sprite>(key, true, "");
  auto loading = handle.Task();
  render::SpritePtr sprite = co_await loading;
  co_return sprite;
}

}  // namespace zorrel::scene
