// A table row for a station that customers come to (a selling station, a queue counter): the
// animals it draws, how many of them may queue, what they ask for, and its price as the game
// may pay it. Each kind of row names its own price columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/blueprint/BlueprintByRow.h"
#include "scene/blueprint/IPurchaseObjectRecord.h"

namespace zorrel::scene {

struct CustomerStationRecord : IPurchaseObjectRecord, ICustomerSpawnerRecord {
  std::vector<std::string> Customers;
  int MaxQueuingCustomers = 0;
  data::BlueprintByRow<CustomerDemandInfoRecord> DemandInfoRecords;

  const std::vector<std::string>& GetCustomers() const override { return Customers; }
  int GetMaxQueuingCustomers() const override { return MaxQueuingCustomers; }
  const data::BlueprintByRow<CustomerDemandInfoRecord>& GetDemandInfoRecords() const override {
    return DemandInfoRecords;
  }

 protected:
  // The row's price column through the guard, logged under `rowClass`.
  int GuardedCost(int amount, std::string_view rowClass) const {
    return guard_.Read(amount, rowClass);
  }

 private:
  CostAmountGuard guard_;
};

}  // namespace zorrel::scene
