// The "BusinessModel" and "OnlineOrder" tables: the selling stations of each zone, with their
// price, customers, demands, hire point and upgrade steps; an online-order station adds its
// orders' limits, timers and rewards.
#pragma once

#include <string>
#include <vector>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"
#include "scene/blueprint/CustomerStationRecord.h"
#include "scene/blueprint/IPurchaseObjectRecord.h"
#include "scene/blueprint/StatValues.h"
#include "world/stats/StatType.h"

namespace zorrel::scene {

// The price of hiring at a station, held apart from the price of the station itself so that a
// price pad can be given either one.
struct BusinessHireRecord : IPurchaseObjectRecord {
  std::string HireCostType;
  int HireCostAmount = 0;

  // There is no column for this: hiring must be paid for in every row.
  bool IsPermanentOpened() const override { return false; }
  std::string CostType() const override { return HireCostType; }
  // HireCostAmount keeps the raw table value, so read the price here: with -50 in the table the
  // field still says -50, while this returns 0.
  int CostAmount() const override { return guard_.Read(HireCostAmount, "BusinessHireRecord"); }

 private:
  // Left out of the reflection below because it holds run-time state, not a column.
  CostAmountGuard guard_;
};
ZORREL_REFLECT(BusinessHireRecord, HireCostType, HireCostAmount)

struct BusinessUpgradeRecord : IPurchaseObjectRecord {
  // Each step names its own currency, so the steps of one station may be priced in different ones.
  std::string UpgradeCostType;
  int UpgradeCostAmount = 0;
  // Holds just the stats this step lists; GetStatValue() does not look at earlier steps for a
  // missing one.
  StatValueMap StatTypeToValue;

  // A step has no free-from-the-start flag, unlike the station that owns it.
  bool IsPermanentOpened() const override { return false; }
  std::string CostType() const override { return UpgradeCostType; }
  int CostAmount() const override {
    return guard_.Read(UpgradeCostAmount, "BusinessUpgradeRecord");
  }
  // The stat's value at this step; -1 (and logged) when the step does not list it.
  float GetStatValue(world::StatType type) const;

 private:
  // One guard per step, so a bad price in one step does not silence the log for another.
  CostAmountGuard guard_;
};
ZORREL_REFLECT(BusinessUpgradeRecord, UpgradeCostType, UpgradeCostAmount, StatTypeToValue)

// Customers, MaxQueuingCustomers and DemandInfoRecords come from the station row; the columns
// stand in the order of the reflection below.
struct BusinessModelRecord : CustomerStationRecord {
  std::string Icon;
  std::string Name;
  int BusinessModelIndexInZone = 0;
  // Opens the station only; HireRecord and the upgrade steps still answer false.
  bool BusinessIsPermanentOpened = false;
  std::string BusinessCostType;
  int BusinessCostAmount = 0;
  // A single record, not a list: a station has one hire price.
  BusinessHireRecord HireRecord;
  // Has no key type, so a step is found by its position in the list.
  data::BlueprintByRow<BusinessUpgradeRecord> UpgradeRecords;

  bool IsPermanentOpened() const override { return BusinessIsPermanentOpened; }
  std::string CostType() const override { return BusinessCostType; }
  // Goes through the base row's guard, which is private there. An online-order row inherits this
  // method, so its negative price is logged under BusinessModelRecord too.
  int CostAmount() const override { return GuardedCost(BusinessCostAmount, "BusinessModelRecord"); }
};
// Fields inherited from the station row have to be named here as well, at the place where their
// columns stand.
ZORREL_REFLECT_CLASS(BusinessModelRecord, (data::CsvHeaderKeyAttribute{"BusinessModelIndexInZone"}),
                     Icon, Name, BusinessModelIndexInZone, BusinessIsPermanentOpened,
                     BusinessCostType, BusinessCostAmount, Customers, MaxQueuingCustomers,
                     DemandInfoRecords, (HireRecord, data::NestedBlueprintAttribute{}),
                     UpgradeRecords)

struct BusinessModelZoneRecord {
  int ZoneId = 0;
  // Keyed by BusinessModelIndexInZone, so an index has to be unique within its zone but may recur
  // in another zone.
  data::BlueprintByRow<int, BusinessModelRecord> BusinessModelRecords;
};
ZORREL_REFLECT_CLASS(BusinessModelZoneRecord, (data::CsvHeaderKeyAttribute{"ZoneId"}), ZoneId,
                     BusinessModelRecords)

struct BusinessModelBlueprint : data::GenericBlueprintReaderByRow<int, BusinessModelZoneRecord> {};
// Ties this reader to the "BusinessModel" table by name; the outer key is ZoneId.
ZORREL_REFLECT_CLASS(BusinessModelBlueprint, (reflect::Interfaces<data::IGenericBlueprintReader>,
                                              data::BlueprintReaderAttribute{"BusinessModel"}))

struct OnlineOrderRewardRecord {
  std::string RewardId;
  // A list of numbers for one reward, not a single amount, so readers must handle more than one
  // entry and an empty list.
  std::vector<int> RewardNumber;
  std::string RewardType;
};
ZORREL_REFLECT_CLASS(OnlineOrderRewardRecord, (data::CsvHeaderKeyAttribute{"RewardId"}), RewardId,
                     RewardNumber, RewardType)

struct OnlineOrderRecord : BusinessModelRecord {
  // The fields from here on are what an online order adds; price, customers, hiring and upgrades
  // are inherited unchanged.
  int OnlineOrderMaxItemDemand = 0;
  float OnlineOrderCountDown = 0;
  data::BlueprintByRow<OnlineOrderRewardRecord> OnlineOrderRewardRecords;
  int OnlineOrderGemToFinishOrder = 0;
  float OnlineOrderTimeToNext = 0;
  int OnlineOrderGemToNextOrder = 0;
};
// Repeats the whole list of BusinessModelRecord before its own columns. A column added there must
// be added here too if both tables are to carry it.
ZORREL_REFLECT_CLASS(OnlineOrderRecord, (data::CsvHeaderKeyAttribute{"BusinessModelIndexInZone"}),
                     Icon, Name, BusinessModelIndexInZone, BusinessIsPermanentOpened,
                     BusinessCostType, BusinessCostAmount, Customers, MaxQueuingCustomers,
                     DemandInfoRecords, (HireRecord, data::NestedBlueprintAttribute{}),
                     UpgradeRecords, OnlineOrderMaxItemDemand, OnlineOrderCountDown,
                     OnlineOrderRewardRecords, OnlineOrderGemToFinishOrder, OnlineOrderTimeToNext,
                     OnlineOrderGemToNextOrder)

struct OnlineOrderZoneRecord {
  int ZoneId = 0;
  // Same two-level shape as the selling stations: zone first, then the station's index in it.
  data::BlueprintByRow<int, OnlineOrderRecord> OnlineOrderRecords;
};
ZORREL_REFLECT_CLASS(OnlineOrderZoneRecord, (data::CsvHeaderKeyAttribute{"ZoneId"}), ZoneId,
                     OnlineOrderRecords)

struct OnlineOrderBlueprint : data::GenericBlueprintReaderByRow<int, OnlineOrderZoneRecord> {};
ZORREL_REFLECT_CLASS(OnlineOrderBlueprint, (reflect::Interfaces<data::IGenericBlueprintReader>,
                                            data::BlueprintReaderAttribute{"OnlineOrder"}))

}  // namespace zorrel::scene
