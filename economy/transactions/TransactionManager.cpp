/*
 * Checks and pays the costs of a purchase through the service for each kind, then rolls which
 * assets it yields. The constructor files the services by payment kind and asset type, and the
 * other methods look them up there. BeginTransaction awaits a MakePayments overload and reaches
 * the roll only if the payment succeeds; granting is a separate step through ReceivePayouts. Plain
 * costs are checked as a group before any is charged, whereas saved progresses are paid as far as
 * they can be and keep their remainder.
 */
#include "economy/transactions/TransactionManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include <fmt/format.h>

#include "economy/transactions/TransactionErrors.h"
#include "platform/engine/Random.h"

namespace zorrel::economy {

namespace {

// The demangled name is allocated with malloc, so it must be released with free. When demangling
// fails, the raw type name is returned.
std::string ClassName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

template <class Service>
std::string ServiceName(const Service* service) {
  // The pointer is dereferenced so that typeid gives the concrete class; typeid of the pointer
  // itself would name only the interface.
  return ClassName(typeid(*service));
}

bool SameKind(const CostRecord& a, const CostRecord& b) {
  return a.PaymentType == b.PaymentType && a.CostAssetId == b.CostAssetId;
}

// A payout or a payment that throws at once fails its own task, like one that fails later.
async::Task<> Grant(IPayoutService& service, const Asset& asset) {
  co_await service.ReceivePayout(asset);
}

}  // namespace

// The services and the generator are borrowed and must outlive the manager. The generator may be
// null, in which case the shared one is used; a service may not be null.
TransactionManager::TransactionManager(std::vector<IPaymentService*> paymentServices,
                                       std::vector<IPayoutService*> payoutServices,
                                       engine::Random* random)
    : random_(random) {
  for (IPaymentService* service : paymentServices) {
    // When the key is taken, try_emplace leaves the first entry in place, so the error message can
    // name both services.
    auto [at, added] =
        paymentServices_.try_emplace(static_cast<int>(service->PaymentType()), service);
    if (!added) {
      throw std::invalid_argument(fmt::format("Two payment services pay {0}: {1} and {2}",
                                              PaymentTypeName(service->PaymentType()),
                                              ServiceName(at->second), ServiceName(service)));
    }
  }
  for (IPayoutService* service : payoutServices) {
    auto [at, added] = payoutServices_.try_emplace(service->AssetType(), service);
    if (!added) {
      throw std::invalid_argument(fmt::format("Two payout services grant {0}: {1} and {2}",
                                              service->AssetType(), ServiceName(at->second),
                                              ServiceName(service)));
    }
  }
}

engine::Random& TransactionManager::Random() const {
  return random_ != nullptr ? *random_ : engine::Random::Shared();
}

IPaymentService* TransactionManager::PaymentService(PaymentType type) const {
  auto found = paymentServices_.find(static_cast<int>(type));
  return found == paymentServices_.end() ? nullptr : found->second;
}

IPayoutService* TransactionManager::PayoutService(const std::string& assetType) const {
  auto found = payoutServices_.find(assetType);
  return found == payoutServices_.end() ? nullptr : found->second;
}

// Returns the index of the first cost that cannot be paid, or -1 when all can, which includes an
// empty list. noService tells a missing service from a short balance. With instantOnly, video
// costs are passed over. Nothing is charged here.
int TransactionManager::FirstFailingCost(Costs costRecords, bool instantOnly,
                                         bool& noService) const {
  noService = false;
  for (std::size_t i = 0; i < costRecords.size(); ++i) {
    const CostRecord& cost = costRecords[i];
    if (instantOnly && cost.PaymentType == PaymentType::Ads)
      continue;
    IPaymentService* service = PaymentService(cost.PaymentType);
    if (service == nullptr) {
      noService = true;
      return static_cast<int>(i);
    }
    if (!service->VerifyCost(cost.CostAssetId, cost.CostAmount))
      return static_cast<int>(i);
    // Costs of one kind and asset are paid from one balance: their sum must be there. The sum
    // is checked at the first of them.
    double sum = cost.CostAmount;
    bool first = true;
    bool shared = false;
    for (std::size_t j = 0; j < costRecords.size(); ++j) {
      if (j == i || !SameKind(cost, costRecords[j]))
        continue;
      if (j < i)
        first = false;
      shared = true;
      sum += costRecords[j].CostAmount;
    }
    // With a balance of 100, Coin costs of 60 and 50 each pass alone, but their sum of 110 fails
    // and the index of the 60 is returned.
    if (shared && first && !service->VerifyCost(cost.CostAssetId, static_cast<float>(sum)))
      return static_cast<int>(i);
  }
  return -1;
}

// Both paths throw, so a caller never continues past this call.
void TransactionManager::ThrowFailingCost(const CostRecord& cost, bool noService) {
  const char* type = PaymentTypeName(cost.PaymentType);
  if (noService)
    throw PaymentServiceException(fmt::format("Payment service {0} is not available", type));
  throw InsufficientAssetException(
      fmt::format("Payment service {0}: not enough {1}", type, cost.CostAssetId));
}

bool TransactionManager::VerifyCosts(Costs costRecords) {
  bool noService = false;
  return FirstFailingCost(costRecords, false, noService) < 0;
}

async::Task<> TransactionManager::MakePayments(Costs costRecords) {
  bool noService = false;
  // Passing this check also proves that every cost has a service, which is why the payments below
  // use the lookup without a null test.
  int failing = FirstFailingCost(costRecords, false, noService);
  if (failing >= 0)
    ThrowFailingCost(costRecords[failing], noService);

  // The videos first, one at a time: a declined or failed one leaves the currency untouched.
  for (const CostRecord& cost : costRecords) {
    if (cost.PaymentType != PaymentType::Ads)
      continue;
    async::Task<float> payment =
        PaymentService(cost.PaymentType)->MakePayment(cost.CostAssetId, cost.CostAmount);
    const float rest = co_await payment;
    if (rest > 0.0f)
      throw InsufficientAssetException(kNotEnoughResource);
  }

  // The balances may have changed while a video played: check the instant costs again, then
  // pay them all. They complete at once, in cost order.
  failing = FirstFailingCost(costRecords, true, noService);
  // This second check leaves the videos out, as they have just been played.
  if (failing >= 0)
    ThrowFailingCost(costRecords[failing], noService);
  float unpaid = 0.0f;
  for (const CostRecord& cost : costRecords) {
    if (cost.PaymentType == PaymentType::Ads)
      continue;
    async::Task<float> payment =
        PaymentService(cost.PaymentType)->MakePayment(cost.CostAssetId, cost.CostAmount);
    // The remainders are added up and tested after the loop, so a short payment does not keep the
    // later costs from being tried.
    unpaid += co_await payment;
  }
  if (unpaid > 0.0f)
    throw InsufficientAssetException(kNotEnoughResource);
}

// The progresses are updated in place, so the objects behind the span must live until the task
// ends.
async::Task<bool> TransactionManager::MakePayments(Progresses paymentProgresses) {
  for (PaymentProgress* progress : paymentProgresses) {
    // A completed progress is not charged again.
    if (progress->RemainingAmount() <= 0.0f)
      continue;
    const CostRecord& cost = progress->CostRecord();
    IPaymentService* service = PaymentService(cost.PaymentType);
    // Skipped progresses keep what they owe for a later attempt.
    if (service == nullptr || !service->Available(cost.CostAssetId))
      continue;
    async::Task<float> payment =
        service->MakePayment(cost.CostAssetId, progress->RemainingAmount());
    // Only the remainder was asked for. With 70 of 100 still owed, the service is asked for 70; if
    // it returns 20, then 20 is stored and a later attempt asks for 20.
    const float rest = co_await payment;
    // A service never raises what is owed.
    if (rest < progress->RemainingAmount())
      progress->SetRemainingAmount(rest);
  }
  // This separate pass also sees the progresses skipped above, so one without a service makes the
  // result false. An empty list counts as completed.
  for (const PaymentProgress* progress : paymentProgresses) {
    if (!progress->IsCompleted())
      co_return false;
  }
  co_return true;
}

TransactionResult TransactionManager::RollPayouts(Payouts payoutRecords) {
  TransactionResult result;
  engine::Random& random = Random();
  for (const PayoutRecordAbstract* payout : payoutRecords) {
    // Each payout takes a draw, even one with no chance, so setting a chance to 0 does not by
    // itself remove this draw from the sequence. GetAmount runs only for a payout that wins and
    // may draw again.
    const double draw = random.NextDouble();
    // A chance of 0.25 pays on a draw of 0.2 but not on 0.3. The test above zero is needed because
    // a draw of exactly 0 would otherwise satisfy a chance of 0.
    if (payout->Chance > 0.0f && draw <= payout->Chance) {
      result.Assets.push_back(
          Asset{payout->PayoutAssetId, payout->GetAmount(random), payout->AssetType});
    }
  }
  return result;
}

async::Task<TransactionResult> TransactionManager::BeginTransaction(
    const TransactionRecord& record) {
  // The record stores its payouts by value, while the other overload takes pointers to the base
  // class. This list lives in the coroutine's frame, so it outlasts the awaited transaction that
  // views it. The record must stay alive for as long, since the pointers lead into it.
  std::vector<const PayoutRecordAbstract*> payouts;
  payouts.reserve(record.Payouts.size());
  for (const PayoutRecord& payout : record.Payouts)
    payouts.push_back(&payout);
  async::Task<TransactionResult> transaction =
      BeginTransaction(Costs(record.Costs), Payouts(payouts));
  co_return co_await transaction;
}

async::Task<TransactionResult> TransactionManager::BeginTransaction(Costs costRecords,
                                                                    Payouts payoutRecords) {
  // An error here leaves the coroutine before the roll, so a failed payment yields no assets. With
  // no costs nothing is charged and the payouts are still rolled.
  async::Task<> payments = MakePayments(costRecords);
  co_await payments;
  co_return RollPayouts(payoutRecords);
}

async::Task<TransactionResult> TransactionManager::BeginTransaction(Progresses paymentProgresses,
                                                                    Payouts payoutRecords) {
  async::Task<bool> payments = MakePayments(paymentProgresses);
  const bool completed = co_await payments;
  if (!completed)
    throw InsufficientAssetException(kNotEnoughResource);
  co_return RollPayouts(payoutRecords);
}

async::Task<> TransactionManager::ReceivePayouts(const TransactionResult& transactionResult) {
  co_await ReceivePayouts(Assets(transactionResult.Assets));
}

async::Task<> TransactionManager::ReceivePayouts(Assets assets) {
  // Every grant starts before the first wait; one that fails does not stop the others.
  if (assets.size() == 1) {
    co_await ReceivePayout(assets[0]);
    co_return;
  }
  // The grants refer to the elements of the span, so its storage must stay valid until they have
  // all been awaited.
  std::vector<async::Task<>> grants;
  grants.reserve(assets.size());
  for (const Asset& asset : assets) {
    if (IPayoutService* service = PayoutService(asset.AssetType))
      grants.push_back(Grant(*service, asset));
  }
  // Keeps the first error in list order, not in time, and rethrows it once every grant has been
  // awaited; later errors are dropped.
  std::exception_ptr firstError;
  for (async::Task<>& grant : grants) {
    // The try block sits inside the loop so that a failed grant does not end the waiting for the
    // rest.
    try {
      co_await grant;
    } catch (...) {
      if (!firstError)
        firstError = std::current_exception();
    }
  }
  if (firstError)
    std::rethrow_exception(firstError);
}

async::Task<> TransactionManager::ReceivePayout(const Asset& asset) {
  // An asset type without a service is skipped without a message.
  if (IPayoutService* service = PayoutService(asset.AssetType))
    co_await Grant(*service, asset);
}

}  // namespace zorrel::economy
