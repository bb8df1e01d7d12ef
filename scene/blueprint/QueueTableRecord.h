// The "QueueTable" table: per zone, the counters where animals queue, with their price,
// customers and demands.
#pragma once

#include <string>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"
#include "scene/blueprint/CustomerStationRecord.h"

namespace zorrel::scene {

// Customers, MaxQueuingCustomers and DemandInfoRecords come from the station row; the columns
// stand in the order of the reflection below.
struct QueueTableRecord : CustomerStationRecord {
  int QueueTableIndexInZone = 0;
  bool QueueTableIsPermanentOpened = false;
  std::string QueueTableCostType;
  int QueueTableCostAmount = 0;

  bool IsPermanentOpened() const override { return QueueTableIsPermanentOpened; }
  std::string CostType() const override { return QueueTableCostType; }
  int CostAmount() const override { return GuardedCost(QueueTableCostAmount, "QueueTableRecord"); }
};
ZORREL_REFLECT_CLASS(QueueTableRecord, (data::CsvHeaderKeyAttribute{"QueueTableIndexInZone"}),
                     QueueTableIndexInZone, QueueTableIsPermanentOpened, QueueTableCostType,
                     QueueTableCostAmount, Customers, MaxQueuingCustomers, DemandInfoRecords)

struct QueueTableGroupRecord {
  int ZoneId = 0;
  std::string Icon;
  data::BlueprintByRow<int, QueueTableRecord> QueueTableRecords;
};
ZORREL_REFLECT_CLASS(QueueTableGroupRecord, (data::CsvHeaderKeyAttribute{"ZoneId"}), ZoneId, Icon,
                     QueueTableRecords)

struct QueueTableBlueprint : data::GenericBlueprintReaderByRow<int, QueueTableGroupRecord> {};
ZORREL_REFLECT_CLASS(QueueTableBlueprint, (reflect::Interfaces<data::IGenericBlueprintReader>,
                                           data::BlueprintReaderAttribute{"QueueTable"}))

}  // namespace zorrel::scene
