// The level records as tracking counts them: a point counts when it turns Opened while its level
// is watched, never for what it was when the level loaded; a hired worker counts under its id.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "scene/blueprint/WorkerRecord.h"
#include "scene/records/LevelProgressionData.h"
#include "tests/progression/TrackingFixture.h"

namespace zorrel::progression {
namespace {

using Type = RequirementRecord::Type;
using Counts = std::vector<std::tuple<Type, std::string, int>>;

class LevelRecordCounting : public testing::TrackingFixture {
 protected:
  // Zones 0 and 1 open, zone 2 for sale with a queue table, a station and its hire point, an
  // upgrade point and a worker slot.
  static scene::LevelData Meadow(const scene::WorkerRecord& nurse) {
    scene::LevelData level;
    for (int id = 0; id < 3; ++id) {
      scene::ZoneData& zone = level.Zones.emplace_back();
      zone.Id = id;
      zone.State.SetValue(id < 2 ? scene::PoiState::Opened : scene::PoiState::Unlocked);
    }
    scene::ZoneData& offered = level.Zones[2];
    offered.QueueTables[0].State.SetValue(scene::PoiState::Locked);
    offered.QueueTables[1].State.SetValue(scene::PoiState::Locked);
    offered.BusinessModels[0].Id = 4;
    offered.UpgradePois["Desk"].StringId = "Desk";
    offered.WorkerInZoneData.emplace_back().WorkerRecord = &nurse;
    return level;
  }
  // Every count the service makes, from the totals it saves.
  Counts Totals() const {
    Counts counts;
    for (const auto& [type, ids] : saved->RequirementDictionary) {
      for (const auto& [id, entry] : ids) {
        if (type != Type::Login)
          counts.emplace_back(type, id, entry.RequirementValue);
      }
    }
    return counts;
  }
};

TEST_F(LevelRecordCounting, OnlyWhatOpensWhileTheLevelIsWatchedCounts) {
  scene::WorkerRecord nurse;
  nurse.Id = "Nurse";
  scene::LevelData level = Meadow(nurse);
  auto service = Service();
  service->OnLevelDataLoaded(level);
  service->OnLevelDataLoaded(level);  // loaded again: nothing new
  EXPECT_EQ(Totals(), Counts{});

  scene::ZoneData& zone = level.Zones[2];
  zone.State.SetValue(scene::PoiState::Opened);
  zone.QueueTables[0].State.SetValue(scene::PoiState::Opened);
  zone.QueueTables[1].State.SetValue(scene::PoiState::Opened);
  zone.BusinessModels[0].State.SetValue(scene::PoiState::Opened);
  zone.BusinessModels[0].HireData.State.SetValue(scene::PoiState::Opened);
  zone.BusinessModels[0].UpgradeData.State.SetValue(scene::PoiState::Opened);
  zone.UpgradePois["Desk"].State.SetValue(scene::PoiState::Opened);
  zone.UpgradePois["Desk"].State.SetValueAndForceNotify(scene::PoiState::Opened);  // once only
  zone.WorkerInZoneData[0].HireWorker();
  zone.WorkerInZoneData[0].HireWorker();
  EXPECT_EQ(Totals(), (Counts{{Type::Unlock, "BusinessModel", 1},
                              {Type::Unlock, "BusinessModel4", 1},
                              {Type::Unlock, "CashierHelper", 1},
                              {Type::Unlock, "CashierHelper4", 1},
                              {Type::Unlock, "Employee", 1},
                              {Type::Unlock, "Nurse", 1},
                              {Type::Unlock, "QueueTable", 2},
                              {Type::Unlock, "QueueTable2", 2},
                              {Type::Unlock, "UpgradePOI", 1},
                              {Type::Unlock, "UpgradePOIDesk", 1},
                              {Type::Unlock, "Zone", 1},
                              {Type::Unlock, "Zone2", 1},
                              {Type::Upgrade, "CashierHelper", 1},
                              {Type::Upgrade, "CashierHelper4", 1}}));
}

TEST_F(LevelRecordCounting, ALevelChangeWatchesTheNewLevelAndLeavesTheOld) {
  scene::WorkerRecord nurse;
  nurse.Id = "Nurse";
  scene::LevelData meadow = Meadow(nurse);
  scene::LevelData burrow = Meadow(nurse);
  burrow.Zones.erase(burrow.Zones.begin(), burrow.Zones.begin() + 2);
  burrow.Zones[0].Id = 7;
  auto service = Service();
  service->OnLevelDataLoaded(meadow);
  service->OnLevelDataLoaded(burrow);  // the level-change point, the game scene kept
  meadow.Zones[2].State.SetValue(scene::PoiState::Opened);
  burrow.Zones[0].State.SetValue(scene::PoiState::Opened);
  EXPECT_EQ(Totals(), (Counts{{Type::Unlock, "Zone", 1}, {Type::Unlock, "Zone7", 1}}));

  // A disposed service watches nothing more; the next scene's service watches afresh.
  service.reset();
  burrow.Zones[0].QueueTables[0].State.SetValue(scene::PoiState::Opened);
  EXPECT_EQ(Totals().size(), 2u);
}

}  // namespace
}  // namespace zorrel::progression
