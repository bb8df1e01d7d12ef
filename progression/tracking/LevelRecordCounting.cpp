// The level records' sources of the tracking service: points of the loaded level that turn
// Opened while it watches, and worker slots that are hired.
#include <fmt/format.h>

#include "progression/tracking/TrackingService.h"
#include "scene/blueprint/DispenserRecords.h"
#include "scene/blueprint/WorkerRecord.h"
#include "scene/records/LevelProgressionData.h"

namespace zorrel::progression {

namespace {

using Type = RequirementRecord::Type;

// Calls `onOpened` when the state turns Opened after the subscription: the value a property
// replays to a new subscriber is what was counted before, in the scene that saw it happen.
Subscription WatchOpened(const scene::PoiStateProperty& state, std::function<void()> onOpened) {
  // `last` starts from the present state and the first call is swallowed, so a point that is
  // already Opened when the watch begins adds nothing. The lambda is mutable because both captures
  // change from call to call.
  return state.Subscribe([onOpened = std::move(onOpened), last = state.Value(),
                          replay = true](const scene::PoiState& now) mutable {
    const bool opened = now == scene::PoiState::Opened && last != scene::PoiState::Opened;
    last = now;
    // This comes after `last` is updated, so the replayed state becomes the baseline: a replayed
    // Opened followed by another Opened counts nothing, while Closed followed by Opened counts
    // once.
    if (std::exchange(replay, false))
      return;
    if (opened)
      onOpened();
  });
}

}  // namespace

// Each opening raises two counters of the same type, a shared one and a specific one, so a
// requirement can wait for either. The handle goes to levelRecords_, which ends the watch when the
// list is cleared.
void TrackingService::CountOpened(const scene::PoiStateProperty& state, Type type,
                                  std::string first, std::string second) {
  levelRecords_.push_back(
      WatchOpened(state, [this, type, first = std::move(first), second = std::move(second)] {
        UpdateRequirement(first, 1, type);
        UpdateRequirement(second, 1, type);
      }));
}

void TrackingService::WatchWorkers(std::vector<scene::WorkerData>& workers) {
  for (scene::WorkerData& worker : workers) {
    // The hook keeps the element's address, so the vector must not reallocate while the hook
    // lives. The record is read at purchase time, and without one the specific count goes to an
    // empty id while "Employee" still rises.
    scene::WorkerData* slot = &worker;
    levelRecords_.push_back(worker.OnPurchaseCompleted().Subscribe([this, slot] {
      UpdateRequirement(slot->WorkerRecord != nullptr ? slot->WorkerRecord->Id : std::string(), 1,
                        Type::Unlock);
      UpdateRequirement("Employee", 1, Type::Unlock);
    }));
  }
}

void TrackingService::OnLevelDataLoaded(scene::LevelData& level) {
  // The previous level's records are watched no more.
  levelRecords_.clear();
  for (scene::ZoneData& zone : level.Zones) {
    // Opening zone 3 adds 1 to "Zone" and 1 to "Zone3".
    CountOpened(zone.State, Type::Unlock, "Zone", fmt::format("Zone{0}", zone.Id));
    for (auto& [key, point] : zone.UpgradePois)
      CountOpened(point.State, Type::Unlock, "UpgradePOI", "UpgradePOI" + point.StringId);
    WatchWorkers(zone.WorkerInZoneData);
    for (auto& [index, crafter] : zone.Crafters) {
      const std::string id = crafter.CrafterId.value_or("");
      CountOpened(crafter.State, Type::Unlock, id, fmt::format("{0}{1}", id, index));
      WatchWorkers(crafter.WorkerInCrafterData);
    }
    // The specific id uses the zone's id, not the table's index: two tables opening in zone 4
    // bring "QueueTable4" to 2.
    for (auto& [index, table] : zone.QueueTables)
      CountOpened(table.State, Type::Unlock, "QueueTable", fmt::format("QueueTable{0}", zone.Id));
    for (auto& [index, dispenser] : zone.AutoFillDispensers) {
      const std::string id = dispenser.AutoFillDispenserRecord != nullptr
                                 ? dispenser.AutoFillDispenserRecord->Id
                                 : std::string();
      CountOpened(dispenser.State, Type::Unlock, id, fmt::format("{0}{1}", id, dispenser.Id));
    }
    for (auto& [index, station] : zone.BusinessModels) {
      CountOpened(station.State, Type::Unlock, "BusinessModel",
                  fmt::format("BusinessModel{0}", station.Id));
      CountOpened(station.HireData.State, Type::Unlock, "CashierHelper",
                  fmt::format("CashierHelper{0}", station.Id));
      // Shares its ids with the hire count above, but totals are kept per type, so hiring at
      // station 2 and upgrading there raise separate "CashierHelper2" counters.
      CountOpened(station.UpgradeData.State, Type::Upgrade, "CashierHelper",
                  fmt::format("CashierHelper{0}", station.Id));
    }
    for (auto& [index, station] : zone.OnlineOrders) {
      CountOpened(station.State, Type::Unlock, "OnlineOrder",
                  fmt::format("OnlineOrder{0}", station.Id));
    }
  }
}

}  // namespace zorrel::progression
