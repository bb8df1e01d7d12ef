// Runs every purchase and every grant of goods one way: costs are verified, then paid through
// the payment service of their kind, then the payouts are rolled; the caller grants them with
// ReceivePayouts (or the reward animation, which does). A purchase never grants for less than
// its price.
#pragma once

#include <span>

#include "economy/transactions/Asset.h"
#include "economy/transactions/CostRecord.h"
#include "economy/transactions/PaymentProgress.h"
#include "economy/transactions/PayoutRecord.h"
#include "platform/async/Task.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::economy {

class ITransactionManager {
 public:
  using Costs = std::span<const CostRecord>;
  using Progresses = std::span<PaymentProgress* const>;
  using Payouts = std::span<const PayoutRecordAbstract* const>;
  using Assets = std::span<const Asset>;

  virtual ~ITransactionManager() = default;
  virtual async::Task<TransactionResult> BeginTransaction(const TransactionRecord& record) = 0;
  // Pays the costs, then rolls the payouts (in the same call as the last payment).
  virtual async::Task<TransactionResult> BeginTransaction(Costs costRecords,
                                                          Payouts payoutRecords) = 0;
  // Pays what each progress still owes; fails with "Not enough resource to complete
  // transaction" unless all are completed (what was paid stays paid).
  virtual async::Task<TransactionResult> BeginTransaction(Progresses paymentProgresses,
                                                          Payouts payoutRecords) = 0;
  virtual bool VerifyCosts(Costs costRecords) = 0;
  // Checks every cost, then pays all of them, or fails having paid none of the instant ones.
  virtual async::Task<> MakePayments(Costs costRecords) = 0;
  // True when every progress is completed.
  virtual async::Task<bool> MakePayments(Progresses paymentProgresses) = 0;
  virtual async::Task<> ReceivePayouts(const TransactionResult& transactionResult) = 0;
  virtual async::Task<> ReceivePayouts(Assets assets) = 0;
  virtual async::Task<> ReceivePayout(const Asset& asset) = 0;
};
ZORREL_REFLECT_CLASS(ITransactionManager, (reflect::Abstract))

}  // namespace zorrel::economy
