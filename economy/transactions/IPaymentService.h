// The plug-ins of payments and payouts: a payment service takes one kind of cost (currency,
// items, a rewarded video), a payout service grants one asset type. The transaction installer
// finds and binds every class that implements them.
#pragma once

#include <optional>
#include <string>

#include "economy/transactions/Asset.h"
#include "economy/transactions/CostRecord.h"
#include "platform/async/Task.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::economy {

class IPaymentService {
 public:
  virtual ~IPaymentService() = default;
  virtual economy::PaymentType PaymentType() const = 0;
  virtual bool Available(const std::string& assetId) = 0;
  virtual bool VerifyCost(const std::string& assetId, float value) = 0;
  // The amount still unpaid after the payment (0: paid in full).
  virtual async::Task<float> MakePayment(const std::string& assetId, float value) = 0;
};
ZORREL_REFLECT_CLASS(IPaymentService, (reflect::Abstract))

class IPayoutService {
 public:
  virtual ~IPayoutService() = default;
  virtual const std::string& AssetType() const = 0;
  virtual async::Task<> ReceivePayout(const Asset& asset) = 0;
};
ZORREL_REFLECT_CLASS(IPayoutService, (reflect::Abstract))

// A cost as the whole number that the wallet and the inventory pay: cut toward zero; none when
// the amount is not finite or does not fit in 32 bits.
std::optional<int> WholeAmount(float value);

}  // namespace zorrel::economy
