// The payment and payout services of the wallet and the inventory. Each cuts a float amount
// toward zero and completes at once.
#pragma once

#include <string>

#include "economy/inventory/InventoryManager.h"
#include "economy/transactions/IPaymentService.h"
#include "economy/wallet/IWalletManager.h"
#include "platform/di/Inject.h"
#include "platform/di/Injectable.h"

namespace zorrel::economy {

// Adapts the wallet and the inventory to the payment and payout interfaces, with one class for
// each pairing. The transaction manager files a service under the kind it reports through
// PaymentType or AssetType, so no two bound services of one interface may report the same kind.
// The classes keep no balance of their own; they hold a reference to the manager they forward to,
// which must outlive them.
class WalletPaymentService final : public IPaymentService {
 public:
  using Inject = di::Inject<IWalletManager>;
  explicit WalletPaymentService(IWalletManager& walletManager) : walletManager(walletManager) {}

  economy::PaymentType PaymentType() const override { return economy::PaymentType::Currency; }
  // Asks for a single unit. The transaction manager skips a saved progress when this is false, so
  // the progress keeps what it owes.
  bool Available(const std::string& assetId) override;
  // The value may be the sum of several costs, since the transaction manager also passes the total
  // of costs that share an asset.
  bool VerifyCost(const std::string& assetId, float value) override;
  // Returns the part still unpaid, which the caller can store as the new remainder.
  async::Task<float> MakePayment(const std::string& assetId, float value) override;

 private:
  IWalletManager& walletManager;
};
ZORREL_REFLECT_CLASS(WalletPaymentService, (reflect::Interfaces<IPaymentService>))
ZORREL_INJECTABLE(WalletPaymentService)

class InventoryPaymentService final : public IPaymentService {
 public:
  using Inject = di::Inject<InventoryManager>;
  explicit InventoryPaymentService(InventoryManager& inventoryManager)
      : inventoryManager(inventoryManager) {}

  // Item is a kind apart from Currency, so costs with the same asset id but different kinds go to
  // different services and are not added together.
  economy::PaymentType PaymentType() const override { return economy::PaymentType::Item; }
  bool Available(const std::string& assetId) override;
  bool VerifyCost(const std::string& assetId, float value) override;
  async::Task<float> MakePayment(const std::string& assetId, float value) override;

 private:
  InventoryManager& inventoryManager;
};
ZORREL_REFLECT_CLASS(InventoryPaymentService, (reflect::Interfaces<IPaymentService>))
ZORREL_INJECTABLE(InventoryPaymentService)

class WalletPayoutService final : public IPayoutService {
 public:
  using Inject = di::Inject<IWalletManager>;
  explicit WalletPayoutService(IWalletManager& walletManager) : walletManager(walletManager) {}

  const std::string& AssetType() const override { return assetType; }
  async::Task<> ReceivePayout(const Asset& asset) override;

 private:
  IWalletManager& walletManager;
  // A member and not a temporary, because AssetType() hands out a reference that must stay valid
  // after the call.
  const std::string assetType = AssetDefaultType::Currency;
};
ZORREL_REFLECT_CLASS(WalletPayoutService, (reflect::Interfaces<IPayoutService>))
ZORREL_INJECTABLE(WalletPayoutService)

class InventoryPayoutService final : public IPayoutService {
 public:
  using Inject = di::Inject<InventoryManager>;
  explicit InventoryPayoutService(InventoryManager& inventoryManager)
      : inventoryManager(inventoryManager) {}

  // Assets are matched to this service by exact text, so an asset with any other AssetType does
  // not reach it.
  const std::string& AssetType() const override { return assetType; }
  async::Task<> ReceivePayout(const Asset& asset) override;

 private:
  InventoryManager& inventoryManager;
  const std::string assetType = AssetDefaultType::Item;
};
ZORREL_REFLECT_CLASS(InventoryPayoutService, (reflect::Interfaces<IPayoutService>))
ZORREL_INJECTABLE(InventoryPayoutService)

}  // namespace zorrel::economy
