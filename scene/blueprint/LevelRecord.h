// The "Levels" table: every level with its scene, its soft currency, its price, and its zones
// down to the tables, workers, dispensers, upgrade points and object spawners of each zone.
// A nested list's index is the index the saved level progression uses.
#pragma once

#include <string>
#include <vector>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"
#include "scene/blueprint/BlueprintEnums.h"
#include "scene/blueprint/CustomerRecord.h"
#include "scene/blueprint/IPurchaseObjectRecord.h"

namespace zorrel::scene {

// One table that can be bought on its own, inside a group that has a separate price and a separate
// open flag.
struct TableRecord : IPurchaseObjectRecord {
  int TableId = 0;
  // Concerns this table alone: it says nothing of whether the group around it is open.
  bool TableIsPermanentOpened = false;
  std::string TableCostType;
  int TableCostAmount = 0;
  // Typed as the enum, unlike a zone's Customers, which are strings; a cell here has to name one
  // of the enum's values.
  std::vector<CustomerRecord::Type> TableAllowedCustomerTypes;

  bool IsPermanentOpened() const override { return TableIsPermanentOpened; }
  std::string CostType() const override { return TableCostType; }
  // Callers should use this and not TableCostAmount, which may still hold a negative number from
  // the table.
  int CostAmount() const override { return guard_.Read(TableCostAmount, "TableRecord"); }

 private:
  // Copying a row copies its guard too, so a copy made after the error was logged stays quiet.
  CostAmountGuard guard_;
};
// The private guard is not listed, so it never takes a column.
ZORREL_REFLECT_CLASS(TableRecord, (data::CsvHeaderKeyAttribute{"TableId"}), TableId,
                     TableIsPermanentOpened, TableCostType, TableCostAmount,
                     TableAllowedCustomerTypes)

struct TableGroupRecord : IPurchaseObjectRecord {
  int TableGroupId = 0;
  bool TableGroupIsPermanentOpened = false;
  std::string TableGroupCostType;
  int TableGroupCostAmount = 0;
  // A flag of the group only; neither CostType() nor CostAmount() takes it into account.
  bool TableGroupIsAllowedAdOpening = false;
  // Each table in the list keeps its own price and guard; the group's price is not a sum of
  // theirs.
  data::BlueprintByRow<TableRecord> Tables;

  bool IsPermanentOpened() const override { return TableGroupIsPermanentOpened; }
  std::string CostType() const override { return TableGroupCostType; }
  int CostAmount() const override { return guard_.Read(TableGroupCostAmount, "TableGroupRecord"); }

 private:
  CostAmountGuard guard_;
};
ZORREL_REFLECT_CLASS(TableGroupRecord, (data::CsvHeaderKeyAttribute{"TableGroupId"}), TableGroupId,
                     TableGroupIsPermanentOpened, TableGroupCostType, TableGroupCostAmount,
                     TableGroupIsAllowedAdOpening, Tables)

// A hireable worker. Its price is always in the soft currency of the level being played, not
// the currency its row names.
struct HireWorkerRecord {
  // The key of the row. Unlike the other priced rows here, a worker does not implement
  // IPurchaseObjectRecord, so it cannot be passed where that interface is asked for.
  std::string WorkerId;
  // Keeps the table's column readable; code that charges for a worker must call CostType()
  // instead.
  std::string WorkerCostType;
  int WorkerCostAmount = 0;

  // The loaded level's soft currency; empty (and logged) while no level is loaded.
  std::string CostType() const;
};
ZORREL_REFLECT_CLASS(HireWorkerRecord, (data::CsvHeaderKeyAttribute{"WorkerId"}), WorkerId,
                     WorkerCostType, WorkerCostAmount)

struct DispenserZoneRecord : IPurchaseObjectRecord {
  // The key under which the zone stores this row, so it must not repeat within a zone.
  int DispenserIndexInZone = 0;
  // Says which machine stands here, while the index above says at which place; the same machine
  // may therefore appear at several places.
  std::string DispenserId;
  // Defaults to Supplier, the enum's zero value. The qualified name is needed because the field
  // hides the enum.
  scene::DispenserType DispenserType = scene::DispenserType::Supplier;
  bool DispenserIsPermanentOpened = false;
  std::string DispenserCostType;
  int DispenserCostAmount = 0;

  bool IsPermanentOpened() const override { return DispenserIsPermanentOpened; }
  std::string CostType() const override { return DispenserCostType; }
  // The price belongs to the place in the zone, so two places with the same DispenserId can cost
  // different amounts.
  int CostAmount() const override {
    return guard_.Read(DispenserCostAmount, "DispenserZoneRecord");
  }

 private:
  CostAmountGuard guard_;
};
ZORREL_REFLECT_CLASS(DispenserZoneRecord, (data::CsvHeaderKeyAttribute{"DispenserIndexInZone"}),
                     DispenserIndexInZone, DispenserId, DispenserType, DispenserIsPermanentOpened,
                     DispenserCostType, DispenserCostAmount)

struct UpgradePoiRecord : IPurchaseObjectRecord {
  // A text key, where tables and dispensers use numbers.
  std::string UpgradePOIId;
  bool UpgradePOIIsPermanentOpened = false;
  std::string UpgradePOICostType;
  int UpgradePOICostAmount = 0;

  bool IsPermanentOpened() const override { return UpgradePOIIsPermanentOpened; }
  std::string CostType() const override { return UpgradePOICostType; }
  int CostAmount() const override { return guard_.Read(UpgradePOICostAmount, "UpgradePoiRecord"); }

 private:
  CostAmountGuard guard_;
};
ZORREL_REFLECT_CLASS(UpgradePoiRecord, (data::CsvHeaderKeyAttribute{"UpgradePOIId"}), UpgradePOIId,
                     UpgradePOIIsPermanentOpened, UpgradePOICostType, UpgradePOICostAmount)

// A spawner of pickups in a zone: which templates, when (seconds, drawn between the bounds) and
// how far around it.
struct ObjectSpawnerRecord {
  // Template names, from which one spawner can serve several kinds of pickup.
  std::vector<std::string> Objects;
  // This pair bounds the wait before the first spawn. With 5 and 10, the first pickup is due
  // between 5 and 10 seconds in.
  float MinInitialSpawnDelay = 0;
  float MaxInitialSpawnDelay = 0;
  // Also counted in seconds, so larger values make pickups rarer, not more frequent.
  float MinSpawnFrequency = 0;
  float MaxSpawnFrequency = 0;
  float SpawnRange = 0;
};
// Has no key column: a spawner is known only by its position in the zone's list.
ZORREL_REFLECT(ObjectSpawnerRecord, Objects, MinInitialSpawnDelay, MaxInitialSpawnDelay,
               MinSpawnFrequency, MaxSpawnFrequency, SpawnRange)

struct ZoneRecord : IPurchaseObjectRecord {
  // The row's key column, while saved progress goes by the zone's position in its level, so the
  // two numbers need not agree.
  int ZoneId = 0;
  std::string ZoneIcon;
  bool ZoneIsPermanentOpened = false;
  std::string ZoneCostType;
  int ZoneCostAmount = 0;
  // Order matters here. Moving the third group to the front would give it index 0, and with it the
  // progress saved for the former first group.
  data::BlueprintByRow<TableGroupRecord> TableGroups;
  data::BlueprintByRow<HireWorkerRecord> Workers;
  // Looked up by DispenserIndexInZone, not by position as the table groups and workers are.
  data::BlueprintByRow<int, DispenserZoneRecord> Dispensers;
  // Looked up by UpgradePOIId.
  data::BlueprintByRow<std::string, UpgradePoiRecord> UpgradePois;
  std::vector<std::string> Customers;
  std::vector<std::string> Thieves;
  // A list in spite of its singular name, which it shares with the element type; hence the scene::
  // prefix.
  data::BlueprintByRow<scene::ObjectSpawnerRecord> ObjectSpawnerRecord;

  bool IsPermanentOpened() const override { return ZoneIsPermanentOpened; }
  std::string CostType() const override { return ZoneCostType; }
  // Covers the zone alone; the groups, dispensers and upgrade points inside it each guard their
  // own price.
  int CostAmount() const override { return guard_.Read(ZoneCostAmount, "ZoneRecord"); }

 private:
  CostAmountGuard guard_;
};
// The nested lists follow the zone's own columns, and the names here are the ones the table has to
// use.
ZORREL_REFLECT_CLASS(ZoneRecord, (data::CsvHeaderKeyAttribute{"ZoneId"}), ZoneId, ZoneIcon,
                     ZoneIsPermanentOpened, ZoneCostType, ZoneCostAmount, TableGroups, Workers,
                     Dispensers, UpgradePois, Customers, Thieves, ObjectSpawnerRecord)

struct LevelRecord : IPurchaseObjectRecord {
  // Both the key column and the integer key of the whole blueprint.
  int Level = 0;
  std::string SceneName;
  std::string DefaultSoftCurrencyId;
  // The root of everything in a level: zone, then group, then table, each reached through the one
  // above.
  data::BlueprintByRow<ZoneRecord> Zones;
  std::string LevelCostType;
  int LevelCostAmount = 0;

  // No row can mark a level as open from the start, not even the first one; whether a level is
  // open has to be decided outside this record.
  bool IsPermanentOpened() const override { return false; }
  std::string CostType() const override { return LevelCostType; }
  // A level's negative price is logged under LevelRecord, apart from any bad prices inside its
  // zones.
  int CostAmount() const override { return guard_.Read(LevelCostAmount, "LevelRecord"); }

 private:
  CostAmountGuard guard_;
};
ZORREL_REFLECT_CLASS(LevelRecord, (data::CsvHeaderKeyAttribute{"Level"}), Level, SceneName,
                     DefaultSoftCurrencyId, Zones, LevelCostType, LevelCostAmount)

struct LevelBlueprint : data::GenericBlueprintReaderByRow<int, LevelRecord> {};
// The table is called "Levels" in the plural, unlike the record and the blueprint.
ZORREL_REFLECT_CLASS(LevelBlueprint, (reflect::Interfaces<data::IGenericBlueprintReader>,
                                      data::BlueprintReaderAttribute{"Levels"}))

}  // namespace zorrel::scene
