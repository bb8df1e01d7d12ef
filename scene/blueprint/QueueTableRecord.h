// The "QueueTable" table: per zone, the counters where animals queue, with their price,
// customers and demands.
#pragma once

#include <string>
#include <vector>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"
#include "scene/blueprint/IPurchaseObjectRecord.h"

namespace zorrel::scene {

struct QueueTableRecord : IPurchaseObjectRecord, ICustomerSpawnerRecord {
  int QueueTableIndexInZone = 0;
  bool QueueTableIsPermanentOpened = false;
  std::string QueueTableCostType;
  int QueueTableCostAmount = 0;
  std::vector<std::string> Customers;
  int MaxQueuingCustomers = 0;
  data::BlueprintByRow<CustomerDemandInfoRecord> DemandInfoRecords;

  bool IsPermanentOpened() const override { return QueueTableIsPermanentOpened; }
  std::string CostType() const override { return QueueTableCostType; }
  int CostAmount() const override { return guard_.Read(QueueTableCostAmount, "QueueTableRecord"); }
  const std::vector<std::string>& GetCustomers() const override { return Customers; }
  int GetMaxQueuingCustomers() const override { return MaxQueuingCustomers; }
  const data::BlueprintByRow<CustomerDemandInfoRecord>& GetDemandInfoRecords() const override {
    return DemandInfoRecords;
  }

 private:
  CostAmountGuard guard_;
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
