// Builds a level's saved tree from the tables: the zones of a level unlocked for the first time,
// and, for a saved level that loads, what the current tables added since it was saved (filled as
// a first unlock fills it) with every saved entry attached to its row. Saved entries whose row is
// gone are kept as saved and left out; each is logged once per run.
#pragma once

#include <deque>
#include <set>
#include <string>

#include "scene/records/LevelProgressionData.h"

namespace zorrel::scene {

struct WorkerBlueprint;
struct UpgradeBlueprint;
struct CrafterBlueprint;
struct AutoFillDispenserBlueprint;
struct QueueTableBlueprint;
struct BusinessModelBlueprint;
struct OnlineOrderBlueprint;
struct UpgradePoiRecord;

class LevelTreeBuilder {
 public:
  LevelTreeBuilder(WorkerBlueprint& workerBlueprint, UpgradeBlueprint& upgradeBlueprint,
                   CrafterBlueprint& crafterBlueprint,
                   AutoFillDispenserBlueprint& autoFillDispenserBlueprint,
                   QueueTableBlueprint& queueTableBlueprint,
                   BusinessModelBlueprint& businessModelBlueprint,
                   OnlineOrderBlueprint& onlineOrderBlueprint);
  ~LevelTreeBuilder();
  LevelTreeBuilder(const LevelTreeBuilder&) = delete;
  LevelTreeBuilder& operator=(const LevelTreeBuilder&) = delete;

  // The zones of a level being unlocked, one per zone row; a crafter whose row is missing fails.
  void AddZones(LevelData& level, const LevelRecord& row);
  // Moves the saved tree of the level onto the current tables.
  void MigrateLevel(LevelData& level, const LevelRecord& row);

 private:
  // Adds what the zone's rows have and the saved zone lacks, made as a first unlock makes it.
  // A new crafter whose row is missing fails while unlocking; a saved tree keeps it unattached.
  void FillZone(ZoneData& zone, const ZoneRecord& row, bool unlocking);
  void FillCrafter(CrafterData& crafter, const CrafterRecord& row);
  // Attaches the rows to a saved zone; entries without a row stay unattached (logged once).
  void AttachZone(ZoneData& zone, const ZoneRecord& row);
  void LogStale(const std::string& what);

  WorkerBlueprint* workerBlueprint_ = nullptr;
  UpgradeBlueprint* upgradeBlueprint_ = nullptr;
  CrafterBlueprint* crafterBlueprint_ = nullptr;
  AutoFillDispenserBlueprint* autoFillDispenserBlueprint_ = nullptr;
  QueueTableBlueprint* queueTableBlueprint_ = nullptr;
  BusinessModelBlueprint* businessModelBlueprint_ = nullptr;
  OnlineOrderBlueprint* onlineOrderBlueprint_ = nullptr;
  // Rows made for saved upgrade points the table no longer has; addresses stay put.
  std::deque<UpgradePoiRecord> synthesisedUpgradePois_;
  std::set<std::string> staleLogged_;
};

}  // namespace zorrel::scene
