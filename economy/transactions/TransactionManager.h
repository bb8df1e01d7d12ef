// The transaction manager of one scene, built with every payment and payout service bound.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "economy/transactions/IPaymentService.h"
#include "economy/transactions/ITransactionManager.h"
#include "platform/di/Inject.h"

namespace zorrel::engine {
class Random;
}

namespace zorrel::economy {

class TransactionManager final : public ITransactionManager {
 public:
  using Interfaces = di::Interfaces<ITransactionManager>;
  using Inject = di::Inject<di::All<IPaymentService>, di::All<IPayoutService>>;
  // Two services of one key fail with a message naming both. Payouts are rolled with `random`,
  // or with the run's generator when none is given.
  TransactionManager(std::vector<IPaymentService*> paymentServices,
                     std::vector<IPayoutService*> payoutServices, engine::Random* random = nullptr);

  async::Task<TransactionResult> BeginTransaction(const TransactionRecord& record) override;
  async::Task<TransactionResult> BeginTransaction(Costs costRecords,
                                                  Payouts payoutRecords) override;
  async::Task<TransactionResult> BeginTransaction(Progresses paymentProgresses,
                                                  Payouts payoutRecords) override;
  bool VerifyCosts(Costs costRecords) override;
  async::Task<> MakePayments(Costs costRecords) override;
  async::Task<bool> MakePayments(Progresses paymentProgresses) override;
  async::Task<> ReceivePayouts(const TransactionResult& transactionResult) override;
  async::Task<> ReceivePayouts(Assets assets) override;
  async::Task<> ReceivePayout(const Asset& asset) override;

  static constexpr const char* kNotEnoughResource = "Not enough resource to complete transaction";

 private:
  IPaymentService* PaymentService(PaymentType type) const;
  IPayoutService* PayoutService(const std::string& assetType) const;
  // The first cost that fails: one without a service, or one whose own amount or whose sum
  // with the costs of the same kind and asset the service refuses. -1 when all pass.
  int FirstFailingCost(Costs costRecords, bool instantOnly, bool& noService) const;
  [[noreturn]] static void ThrowFailingCost(const CostRecord& cost, bool noService);
  TransactionResult RollPayouts(Payouts payoutRecords);
  engine::Random& Random() const;

  std::unordered_map<int, IPaymentService*> paymentServices_;
  std::unordered_map<std::string, IPayoutService*> payoutServices_;
  engine::Random* random_;
};

}  // namespace zorrel::economy
