// The smallest economy a test needs: a wallet and an inventory with their records handed over
// by hand, a "Resource" table read from CSV text, and a transaction manager over the wallet and
// inventory services plus whatever fakes the test adds. No Host: nothing here reads time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/logging/LogService.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/master/MasterDataManager.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/transactions/AssetServices.h"
#include "economy/transactions/TransactionManager.h"
#include "economy/wallet/ResourceRecord.h"
#include "economy/wallet/WalletManager.h"
#include "platform/async/CompletionSource.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Random.h"
#include "platform/storage/PreferenceStore.h"

namespace zorrel::economy::testing {

inline constexpr const char* kResourceCsv =
    "Id,Name,Icon,Model,Description,IsDefault,DefaultValue,IsHidden,Categories,"
    "PurchaseParticlePrefab\n"
    "Coin,Coin,Icons/Coin,Coin,,true,50,None,,\n"
    "Gem,Gem,Icons/Gem,Gem,,false,5,Zero,,\n"
    "Star,Star,Icons/Star,Star,,false,0,Hidden,,\n"
    "Ruby,Ruby,Icons/Ruby,Ruby,,true,0,None,,\n";

// A rewarded video as a test plays it: each payment waits until the test answers it.
class FakeAdsService final : public IPaymentService {
 public:
  economy::PaymentType PaymentType() const override { return economy::PaymentType::Ads; }
  bool Available(const std::string&) override { return true; }
  bool VerifyCost(const std::string&, float value) override { return value >= 0; }
  async::Task<float> MakePayment(const std::string&, float value) override {
    auto& pending = pending_.emplace_back(std::make_unique<async::CompletionSource<bool>>());
    async::CompletionSource<bool>& source = *pending;
    const bool watched = co_await source;
    co_return watched ? 0.0f : value;
  }
  std::size_t Waiting() const;
  // Answers the oldest waiting video: watched, declined (false), or failed with an error.
  void Answer(bool watched);
  void Fail();

 private:
  std::vector<std::unique_ptr<async::CompletionSource<bool>>> pending_;
  std::size_t answered_ = 0;
};

inline std::size_t FakeAdsService::Waiting() const {
  return pending_.size() - answered_;
}
inline void FakeAdsService::Answer(bool watched) {
  pending_.at(answered_++)->TrySetResult(watched);
}
inline void FakeAdsService::Fail() {
  pending_.at(answered_++)->TrySetException(std::make_exception_ptr(std::runtime_error("no ad")));
}

class StandInBlueprints final : public data::BlueprintReaderManager {};

class Economy {
 public:
  explicit Economy(const std::string& resourceCsv = kResourceCsv,
                   std::shared_ptr<WalletData> saved = std::make_shared<WalletData>(),
                   std::uint64_t seed = 1)
      : random(seed) {
    resources.DeserializeFromCsv(resourceCsv);
    wallet.InitializeData(std::move(saved));
    inventory.InitializeData(std::make_shared<InventoryData>());
  }

  // A manager over the four services of the game and `extra` fakes.
  std::unique_ptr<TransactionManager> Transactions(std::vector<IPaymentService*> extra = {}) {
    std::vector<IPaymentService*> payments{&walletPayment, &inventoryPayment};
    payments.insert(payments.end(), extra.begin(), extra.end());
    return std::make_unique<TransactionManager>(
        payments, std::vector<IPayoutService*>{&walletPayout, &inventoryPayout}, &random);
  }
  int Balance(const std::string& id) {
    Currency* currency = wallet.Get(id);
    return currency ? currency->Value() : -1;
  }

  core::LogService logService;
  storage::PreferenceStore prefs{"/nonexistent/economy-test.prefs"};
  data::PreferenceLocalDataServices store{logService, prefs};
  di::SignalBus bus;
  StandInBlueprints blueprints;
  data::MasterDataManager master{bus, store, blueprints};
  ResourceBlueprint resources;
  WalletManager wallet{master, resources, logService};
  InventoryManager inventory{master};
  WalletPaymentService walletPayment{wallet};
  InventoryPaymentService inventoryPayment{inventory};
  WalletPayoutService walletPayout{wallet};
  InventoryPayoutService inventoryPayout{inventory};
  engine::Random random;
};

}  // namespace zorrel::economy::testing
