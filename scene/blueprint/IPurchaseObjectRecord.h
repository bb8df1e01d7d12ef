// What the price pads of the world ask of a table row: whether the thing is open from the start,
// and its price. Also what a customer spawner asks of a station's row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/blueprint/BlueprintByRow.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::scene {

class IPurchaseObjectRecord {
 public:
  virtual ~IPurchaseObjectRecord() = default;
  virtual bool IsPermanentOpened() const = 0;
  virtual std::string CostType() const = 0;
  virtual int CostAmount() const = 0;
};

// A price amount as the game may pay it: tables can come from the cloud, and a negative price
// would pay the player for opening a point, so it reads as 0 (logged once per row).
class CostAmountGuard {
 public:
  int Read(int amount, std::string_view rowClass) const;

 private:
  mutable bool logged_ = false;
};

struct CustomerDemandInfoRecord {
  std::string DemandItemId;
  int MinDemandNum = 0;
  int MaxDemandNum = 0;
};
ZORREL_REFLECT_CLASS(CustomerDemandInfoRecord, (data::CsvHeaderKeyAttribute{"DemandItemId"}),
                     DemandItemId, MinDemandNum, MaxDemandNum)

class ICustomerSpawnerRecord {
 public:
  virtual ~ICustomerSpawnerRecord() = default;
  virtual const std::vector<std::string>& GetCustomers() const = 0;
  virtual int GetMaxQueuingCustomers() const = 0;
  virtual const data::BlueprintByRow<CustomerDemandInfoRecord>& GetDemandInfoRecords() const = 0;
};

}  // namespace zorrel::scene
