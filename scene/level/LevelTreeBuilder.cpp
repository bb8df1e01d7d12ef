/*
 * Creates the saved tree of a level from the table rows and, when a saved level loads, adds what
 * the tables have gained and points each saved entry at its row. AddZones only fills: it leaves
 * the row pointers unset. MigrateLevel fills and then attaches, so it has to run before anything
 * reads a row through the tree. Filling appends or inserts missing entries and never overwrites a
 * saved state. Workers, table groups, tables and zones are matched with rows by position, the
 * other entries by key or id, so reordering the positional rows in the tables would move saved
 * progress to a different row.
 */
#include "scene/level/LevelTreeBuilder.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "scene/blueprint/BusinessModelRecord.h"
#include "scene/blueprint/DispenserRecords.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/blueprint/QueueTableRecord.h"
#include "scene/blueprint/UpgradeRecord.h"
#include "scene/blueprint/WorkerRecord.h"

namespace zorrel::scene {

namespace {

// Messages carry the controller's tag, so a log search for this class's name will not find them.
void LogError(std::string_view text) {
  engine::Debug::LogError(fmt::format("[LevelController] {0}", text));
}

PoiState StateFrom(bool isPermanentOpened) {
  return isPermanentOpened ? PoiState::Opened : PoiState::Disabled;
}

// Only the worker at index 0 starts unlocked; none starts hired.
WorkerData NewWorker(int index) {
  WorkerData worker;
  worker.Index = index;
  worker.IsHired = false;
  worker.IsUnlocked = index == 0;
  return worker;
}

// Appends only the missing tail, so saved workers keep their progress and surplus ones stay. With
// 2 saved workers and 4 rows it adds indexes 2 and 3; with 4 saved and 2 rows it adds nothing.
void FillWorkers(std::vector<WorkerData>& workers, std::size_t rows) {
  for (std::size_t i = workers.size(); i < rows; ++i)
    workers.push_back(NewWorker(static_cast<int>(i)));
}

// Called just for entries the tree lacks, because it sets the opening state from the row and would
// reset a saved point.
template <class TData>
TData NewPoint(int id, bool isPermanentOpened) {
  TData data;
  data.Id = id;
  data.State.SetValue(StateFrom(isPermanentOpened));
  return data;
}

// Selling and online-order stations: one point per row the saved zone lacks.
template <class TSaved, class TRows>
void FillStations(TSaved& saved, const TRows& rows) {
  // The map key is the table's key while the point's Id comes from the row. AttachZone later looks
  // the row up by Id, so the two have to agree in the tables.
  for (const auto& [index, stationRow] : rows) {
    if (!saved.contains(index)) {
      saved.emplace(index,
                    NewPoint<typename TSaved::mapped_type>(stationRow.BusinessModelIndexInZone,
                                                           stationRow.BusinessIsPermanentOpened));
    }
  }
}

// Workers match their rows by position.
template <class LogStale>
void AttachWorkers(std::vector<WorkerData>& workers,
                   const data::BlueprintByRow<HireWorkerRecord>& rows,
                   const WorkerBlueprint& workerBlueprint, const std::string& where,
                   LogStale&& logStale) {
  for (std::size_t j = 0; j < workers.size(); ++j) {
    WorkerData& worker = workers[j];
    // Both pointers are cleared first, so a worker beyond the last row ends up with null instead
    // of an address from an earlier attach.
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

LevelTreeBuilder::LevelTreeBuilder(WorkerBlueprint& workerBlueprint,
                                   UpgradeBlueprint& upgradeBlueprint,
                                   CrafterBlueprint& crafterBlueprint,
                                   AutoFillDispenserBlueprint& autoFillDispenserBlueprint,
                                   QueueTableBlueprint& queueTableBlueprint,
                                   BusinessModelBlueprint& businessModelBlueprint,
                                   OnlineOrderBlueprint& onlineOrderBlueprint)
    : workerBlueprint_(&workerBlueprint),
      upgradeBlueprint_(&upgradeBlueprint),
      crafterBlueprint_(&crafterBlueprint),
      autoFillDispenserBlueprint_(&autoFillDispenserBlueprint),
      queueTableBlueprint_(&queueTableBlueprint),
      businessModelBlueprint_(&businessModelBlueprint),
      onlineOrderBlueprint_(&onlineOrderBlueprint) {}

// Defined here because destroying the deque of made-up rows needs the full UpgradePoiRecord type,
// which the header only forward-declares.
LevelTreeBuilder::~LevelTreeBuilder() = default;

// Appends without looking at zones already present, so the level has to come in with none. Zones
// go in table order, which MigrateLevel relies on when it pairs zone i with row i.
void LevelTreeBuilder::AddZones(LevelData& level, const LevelRecord& row) {
  for (const ZoneRecord& zoneRow : row.Zones) {
    ZoneData zone = NewPoint<ZoneData>(zoneRow.ZoneId, zoneRow.ZoneIsPermanentOpened);
    FillZone(zone, zoneRow, true);
    level.Zones.push_back(std::move(zone));
  }
}

void LevelTreeBuilder::FillZone(ZoneData& zone, const ZoneRecord& row, bool unlocking) {
  FillWorkers(zone.WorkerInZoneData, row.Workers.Count());
  for (const auto& [key, dispenser] : row.Dispensers) {
    const int id = dispenser.DispenserIndexInZone;
    const bool open = dispenser.DispenserIsPermanentOpened;
    // Each type has its own map in the zone, and a row of a type not listed here adds nothing.
    switch (dispenser.DispenserType) {
      case DispenserType::Supplier:
        if (!zone.Dispensers.contains(key))
          zone.Dispensers.emplace(key, NewPoint<DispenserData>(id, open));
        break;
      case DispenserType::Crafter: {
        // The crafter is filled below whether it was found or just made, so a saved crafter also
        // gains upgrades and workers added to its row.
        auto found = zone.Crafters.find(key);
        if (found == zone.Crafters.end()) {
          CrafterData crafter = NewPoint<CrafterData>(id, open);
          crafter.CrafterId = dispenser.DispenserId;
          found = zone.Crafters.emplace(key, std::move(crafter)).first;
        }
        // A first unlock demands the crafter's row, while a saved tree goes on without it: the
        // crafter stays in the map and AttachZone reports it.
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
    // At most one group is added per pass, which is enough to make index i valid below. With 2
    // saved groups and 3 rows, passes 0 and 1 add nothing and pass 2 adds the third.
    if (i >= zone.TableGroups.size()) {
      zone.TableGroups.push_back(
          NewPoint<TableGroupData>(groupRow.TableGroupId, groupRow.TableGroupIsPermanentOpened));
    }
    TableGroupData& group = zone.TableGroups[i];
    // Runs for saved groups too, starting after their last table: 3 saved tables and 5 rows add
    // tables 3 and 4.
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
  // A zone without an entry in this table simply gets no queue tables; the two station tables
  // below work the same way.
  if (const QueueTableGroupRecord* queues = queueTableBlueprint_->TryGetValue(row.ZoneId)) {
    for (const auto& [index, queueRow] : queues->QueueTableRecords) {
      if (!zone.QueueTables.contains(index)) {
        zone.QueueTables.emplace(index,
                                 NewPoint<QueueTableData>(queueRow.QueueTableIndexInZone,
                                                          queueRow.QueueTableIsPermanentOpened));
      }
    }
  }
  if (const BusinessModelZoneRecord* models = businessModelBlueprint_->TryGetValue(row.ZoneId))
    FillStations(zone.BusinessModels, models->BusinessModelRecords);
  if (const OnlineOrderZoneRecord* orders = onlineOrderBlueprint_->TryGetValue(row.ZoneId))
    FillStations(zone.OnlineOrders, orders->OnlineOrderRecords);
}

// Adds upgrade types the crafter lacks, each created with 1, and leaves those already saved as
// they are.
void LevelTreeBuilder::FillCrafter(CrafterData& crafter, const CrafterRecord& row) {
  for (const std::string& type : row.Upgrades) {
    if (!crafter.Upgrades.contains(type))
      crafter.Upgrades.emplace(type, world::Upgrade(type, 1));
  }
  FillWorkers(crafter.WorkerInCrafterData, row.Workers.Count());
}

void LevelTreeBuilder::LogStale(const std::string& what) {
  // The set's insert reports true just for a text it has not seen, so loading the level again does
  // not repeat the message. The text itself is the key, so it has to name the entry precisely.
  if (staleLogged_.insert(what).second)
    LogError(fmt::format("{0} has no table row: it is kept as saved and left out", what));
}

// Expects FillZone to have run on the same row, so that entries it has just added get their rows
// too. The tree stores plain addresses of table rows, so the tables must stay in place while the
// tree is in use.
void LevelTreeBuilder::AttachZone(ZoneData& zone, const ZoneRecord& row) {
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
    // Cleared before the check, so leaving early cannot keep an old row.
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
    // The row is found through the zone row's current DispenserId, not the CrafterId saved at
    // creation, so a crafter follows the table when its dispenser is given another one.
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
  // Groups pair with rows by position. When a group has no row, its tables are cleared as well, as
  // none of them can have one.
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
    // If the whole zone is missing from the queue table, each saved queue table gets null and is
    // reported; the stations below follow the same pattern.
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

// Zones pair with rows by position. With 3 saved zones and 5 rows, zones 3 and 4 are created; with
// 5 saved and 3 rows, zones 3 and 4 lose their row and nothing inside them is touched.
void LevelTreeBuilder::MigrateLevel(LevelData& level, const LevelRecord& row) {
  level.LevelRecord = &row;
  for (std::size_t i = level.Zones.size(); i < row.Zones.Count(); ++i) {
    const ZoneRecord& zoneRow = row.Zones[i];
    // Only the id and state are set here; the loop below fills the new zone together with the
    // saved ones.
    level.Zones.push_back(NewPoint<ZoneData>(zoneRow.ZoneId, zoneRow.ZoneIsPermanentOpened));
  }
  for (std::size_t i = 0; i < level.Zones.size(); ++i) {
    ZoneData& zone = level.Zones[i];
    if (i >= row.Zones.Count()) {
      zone.ZoneRecord = nullptr;
      LogStale(fmt::format("Level {0} zone {1}", level.Id, i));
      continue;
    }
    // Filling comes before attaching, because entries added afterwards would be left without rows.
    // Passing false lets a missing crafter row be logged instead of failing the load.
    FillZone(zone, row.Zones[i], false);
    AttachZone(zone, row.Zones[i]);
  }
}

}  // namespace zorrel::scene
