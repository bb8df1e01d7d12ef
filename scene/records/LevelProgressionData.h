// The player's level progression tree, saved as "LD-LevelProgressionData": the unlocked levels
// with their zones, and in each zone the tables, workers, dispensers, crafters, queue tables,
// stations, online orders and upgrade points, plus the UI unlock states. A list's index and a
// map's key are the index or id of the table row each entry belongs to; the rows themselves
// are attached again after every load.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/LocalData.h"
#include "platform/engine/Event.h"
#include "platform/reflect/Reflect.h"
#include "scene/records/PurchasableData.h"
#include "world/upgrades/Upgrade.h"

namespace zorrel::scene {

struct LevelRecord;
struct ZoneRecord;
struct TableGroupRecord;
struct TableRecord;
struct HireWorkerRecord;
struct WorkerRecord;
struct DispenserZoneRecord;
struct AutoFillDispenserRecord;
struct CrafterRecord;
struct QueueTableRecord;
struct BusinessModelRecord;
struct BusinessUpgradeRecord;
struct UpgradePoiRecord;

// A hireable worker of a zone or a crafter.
class WorkerData {
 public:
  int Index = 0;
  bool IsHired = false;
  bool IsUnlocked = false;

  const scene::HireWorkerRecord* HireWorkerRecord = nullptr;
  const scene::WorkerRecord* WorkerRecord = nullptr;
  // Told once, when the worker is hired. The record lives for the whole run: every scene
  // subscriber keeps the handle and drops it when it dies.
  EventSink<> OnPurchaseCompleted() { return onPurchaseCompleted_.Sink(); }

  WorkerData() = default;
  // A copy holds the same saved state and none of the subscribers.
  WorkerData(const WorkerData& other)
      : Index(other.Index),
        IsHired(other.IsHired),
        IsUnlocked(other.IsUnlocked),
        HireWorkerRecord(other.HireWorkerRecord),
        WorkerRecord(other.WorkerRecord) {}
  WorkerData& operator=(const WorkerData& other);
  WorkerData(WorkerData&&) noexcept = default;
  WorkerData& operator=(WorkerData&&) noexcept = default;

  // Hires the worker once: later calls do nothing.
  void HireWorker();

 private:
  Event<> onPurchaseCompleted_;
};
ZORREL_REFLECT(WorkerData, Index, IsHired, IsUnlocked)

class TableData final : public IPurchasableObjectData {
 public:
  const scene::TableRecord* TableRecord = nullptr;
  const IPurchaseObjectRecord* Record() const override;
};
ZORREL_REFLECT(TableData, Id, PlacedCurrencyAmount, State)

class TableGroupData final : public IPurchasableObjectData {
 public:
  std::vector<TableData> Tables;
  const scene::TableGroupRecord* TableGroupRecord = nullptr;
  const IPurchaseObjectRecord* Record() const override;
};
ZORREL_REFLECT(TableGroupData, Id, PlacedCurrencyAmount, State, Tables)

class DispenserData : public IPurchasableObjectData {
 public:
  const scene::DispenserZoneRecord* DispenserZoneRecord = nullptr;
  const IPurchaseObjectRecord* Record() const override;
};
ZORREL_REFLECT(DispenserData, Id, PlacedCurrencyAmount, State)

class AutoFillDispenserData final : public DispenserData {
 public:
  int CurrentOutputItem = 0;
  const scene::AutoFillDispenserRecord* AutoFillDispenserRecord = nullptr;
};
ZORREL_REFLECT(AutoFillDispenserData, Id, PlacedCurrencyAmount, State, CurrentOutputItem)

class CrafterData final : public DispenserData {
 public:
  std::optional<std::string> CrafterId;
  std::map<std::string, world::Upgrade> Upgrades;
  std::vector<WorkerData> WorkerInCrafterData;
  const scene::CrafterRecord* CrafterRecord = nullptr;
};
ZORREL_REFLECT(CrafterData, Id, PlacedCurrencyAmount, State, CrafterId, Upgrades,
               WorkerInCrafterData)

class QueueTableData final : public IPurchasableObjectData {
 public:
  const scene::QueueTableRecord* QueueTableRecord = nullptr;
  const IPurchaseObjectRecord* Record() const override;
};
ZORREL_REFLECT(QueueTableData, Id, PlacedCurrencyAmount, State)

// The hire or upgrade point of a station.
class BusinessModelUpgradeData final : public IPurchasableObjectData {
 public:
  const IPurchaseObjectRecord* RecordRow = nullptr;
  const BusinessUpgradeRecord* UpgradeRecord = nullptr;
  const IPurchaseObjectRecord* Record() const override { return RecordRow; }
};
ZORREL_REFLECT(BusinessModelUpgradeData, Id, PlacedCurrencyAmount, State)

struct BusinessModelStorageData {
  int CurrentOutputItems = 0;
};
ZORREL_REFLECT(BusinessModelStorageData, CurrentOutputItems)

class BusinessModelData : public IPurchasableObjectData {
 public:
  BusinessModelUpgradeData HireData;
  BusinessModelUpgradeData UpgradeData;
  BusinessModelStorageData StorageData;

  const scene::BusinessModelRecord* BusinessModelRecord() const { return businessModelRecord_; }
  // Attaches the row and its hire and first upgrade rows to the two points (a row without
  // upgrade rows leaves the upgrade point without one).
  void SetBusinessModelRecord(const scene::BusinessModelRecord* record);
  const IPurchaseObjectRecord* Record() const override;

 private:
  const scene::BusinessModelRecord* businessModelRecord_ = nullptr;
};
ZORREL_REFLECT(BusinessModelData, Id, PlacedCurrencyAmount, State, HireData, UpgradeData,
               StorageData)

// A station of online orders; its row is an OnlineOrderRecord.
class OnlineOrderModelData final : public BusinessModelData {
 public:
  int CurrentOrderNumber = 0;
};
ZORREL_REFLECT(OnlineOrderModelData, Id, PlacedCurrencyAmount, State, HireData, UpgradeData,
               StorageData, CurrentOrderNumber)

class UpgradePoiData final : public IPurchasableObjectData {
 public:
  std::string StringId;
  const scene::UpgradePoiRecord* UpgradePoiRecord = nullptr;
  // The row made for a point the table has none for, kept as long as the record that names it.
  std::shared_ptr<const scene::UpgradePoiRecord> MadeRecord;
  const IPurchaseObjectRecord* Record() const override;
};
ZORREL_REFLECT(UpgradePoiData, Id, StringId, PlacedCurrencyAmount, State)

class ZoneData final : public IPurchasableObjectData {
 public:
  std::vector<TableGroupData> TableGroups;
  std::vector<WorkerData> WorkerInZoneData;
  std::map<int, DispenserData> Dispensers;
  std::map<int, AutoFillDispenserData> AutoFillDispensers;
  std::map<int, CrafterData> Crafters;
  std::map<int, QueueTableData> QueueTables;
  std::map<int, BusinessModelData> BusinessModels;
  std::map<int, OnlineOrderModelData> OnlineOrders;
  std::map<std::string, UpgradePoiData> UpgradePois;
  const scene::ZoneRecord* ZoneRecord = nullptr;
  const IPurchaseObjectRecord* Record() const override;
};
ZORREL_REFLECT(ZoneData, Id, PlacedCurrencyAmount, State, TableGroups, WorkerInZoneData, Dispensers,
               AutoFillDispensers, Crafters, QueueTables, BusinessModels, OnlineOrders, UpgradePois)

class LevelData final : public IPurchasableObjectData {
 public:
  bool IsCompleted = false;
  std::vector<ZoneData> Zones;
  const scene::LevelRecord* LevelRecord = nullptr;
  const IPurchaseObjectRecord* Record() const override;
};
ZORREL_REFLECT(LevelData, Id, PlacedCurrencyAmount, State, IsCompleted, Zones)

struct UIData {
  std::string Id;
  PoiStateProperty State;
};
ZORREL_REFLECT(UIData, Id, State)

class LevelProgressionData final : public core::ILocalData, public core::IUserData {
 public:
  int CurrentLevelId = 0;
  std::vector<LevelData> UnlockedLevels;
  std::map<std::string, UIData> UnlockedUI;
};
ZORREL_REFLECT_CLASS(LevelProgressionData, (reflect::Interfaces<core::ILocalData, core::IUserData>),
                     CurrentLevelId, UnlockedLevels, UnlockedUI)

}  // namespace zorrel::scene
