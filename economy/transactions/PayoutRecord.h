// The possible payouts of a purchase, rolled when it is paid: each is given with its chance.
#pragma once

#include <string>
#include <vector>

#include "data/blueprint/BlueprintAttributes.h"
#include "economy/transactions/CostRecord.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::engine {
class Random;
}

namespace zorrel::economy {

class PayoutRecordAbstract {
 public:
  virtual ~PayoutRecordAbstract() = default;
  // How many are given; `random` is the run's generator.
  virtual int GetAmount(engine::Random& random) const = 0;

  std::string PayoutAssetId;
  // From 0 to 1; 0 or less never pays, 1 or more always does.
  float Chance = 0.0f;
  std::string AssetType;
};
ZORREL_REFLECT_CLASS(PayoutRecordAbstract,
                     (reflect::Abstract, reflect::CsvHeaderKeyAttribute{"AssetType"}),
                     PayoutAssetId, Chance, AssetType)

class PayoutRecord : public PayoutRecordAbstract {
 public:
  int GetAmount(engine::Random& random) const override;
  int PayoutAmount = 0;
};
ZORREL_REFLECT_CLASS(PayoutRecord, (reflect::Base<PayoutRecordAbstract>), PayoutAmount)

// A uniform draw from MinAmount up to MaxAmount (excluded); MinAmount when the range is empty.
class PayoutMinMaxRecord : public PayoutRecordAbstract {
 public:
  int GetAmount(engine::Random& random) const override;
  int MinAmount = 0;
  int MaxAmount = 0;
};
ZORREL_REFLECT_CLASS(PayoutMinMaxRecord, (reflect::Base<PayoutRecordAbstract>), MinAmount,
                     MaxAmount)

// A whole purchase as a nested table row: what it costs and what it may pay out.
struct TransactionRecord {
  std::string TransactionId;
  std::vector<CostRecord> Costs;
  std::vector<PayoutRecord> Payouts;
};
ZORREL_REFLECT_CLASS(TransactionRecord, (reflect::CsvHeaderKeyAttribute{"TransactionId"}),
                     TransactionId, Costs, Payouts)

}  // namespace zorrel::economy
