// What one cost of an installment purchase still owes. The store, the item skins and the pass
// keep these inside their saved records, so a purchase paid in parts survives between runs.
#pragma once

#include <string>

#include "economy/transactions/CostRecord.h"
#include "platform/reflect/Reflect.h"
#include "platform/serial/Json.h"

namespace zorrel::economy {

class PaymentProgress {
 public:
  // An empty progress (owing nothing); lists of saved progresses are read into these.
  PaymentProgress() = default;
  // Owes the whole cost.
  explicit PaymentProgress(const economy::CostRecord& costRecord)
      : costRecord_(costRecord), remainingAmount_(costRecord.CostAmount) {}

  const economy::CostRecord& CostRecord() const { return costRecord_; }
  float RemainingAmount() const { return remainingAmount_; }
  void SetRemainingAmount(float value) { remainingAmount_ = value; }
  bool IsCompleted() const { return remainingAmount_ <= 0.0f; }

  // Owes the whole cost again.
  void Renew() { remainingAmount_ = costRecord_.CostAmount; }
  // "30/100": the part paid and the whole cost.
  std::string ToValueString() const;

  // The stored form inside the records that keep it: {"CostRecord":{...},"RemainingAmount":n,
  // "IsCompleted":b}. "IsCompleted" is written for readers of the file and ignored on reading.
  static serial::Json Write(const PaymentProgress& progress, serial::WriteContext& context);
  // A remainder that is not a finite float, or that is above the cost, reads as the whole cost.
  static void Read(const serial::Json& json, PaymentProgress& progress,
                   serial::ReadContext& context);

 private:
  economy::CostRecord costRecord_;
  float remainingAmount_ = 0.0f;
};

}  // namespace zorrel::economy

namespace zorrel::reflect {

template <>
struct ValueTraits<economy::PaymentProgress> : CustomValue<economy::PaymentProgress> {
  static ValueType Make() {
    serial::AddConverter<economy::PaymentProgress>(&economy::PaymentProgress::Write,
                                                   &economy::PaymentProgress::Read);
    return CustomValue<economy::PaymentProgress>::Make();
  }
};

}  // namespace zorrel::reflect
