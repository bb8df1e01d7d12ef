/*
 * Cuts float costs to whole numbers for the wallet and the inventory, and forwards payouts to the
 * same two. VerifyCost and MakePayment share WholeAmount, so the number checked is the number
 * paid.
 */
#include "economy/transactions/AssetServices.h"

#include <cmath>
#include <limits>

namespace zorrel::economy {

std::optional<int> WholeAmount(float value) {
  if (!std::isfinite(value))
    return std::nullopt;
  // 2.9 becomes 2 and -2.9 becomes -2. The comparison is made in double because 2147483647 has no
  // exact float form: 2147483648.0f is seen as too large and refused before the cast could
  // overflow.
  const double whole = std::trunc(static_cast<double>(value));
  if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(whole);
}

bool WalletPaymentService::Available(const std::string& assetId) {
  return walletManager.CanPay(assetId, 1);
}

bool WalletPaymentService::VerifyCost(const std::string& assetId, float value) {
  const std::optional<int> whole = WholeAmount(value);
  return whole && walletManager.CanPay(assetId, *whole);
}

async::Task<float> WalletPaymentService::MakePayment(const std::string& assetId, float value) {
  const std::optional<int> whole = WholeAmount(value);
  // An amount with no whole form comes back entirely unpaid, and the wallet is not touched.
  if (!whole)
    co_return value;
  co_return static_cast<float>(walletManager.TryPay(assetId, *whole));
}

bool InventoryPaymentService::Available(const std::string& assetId) {
  return inventoryManager.HasItem(assetId, 1);
}

bool InventoryPaymentService::VerifyCost(const std::string& assetId, float value) {
  const std::optional<int> whole = WholeAmount(value);
  // A negative count is refused here before the inventory is asked.
  return whole && *whole >= 0 && inventoryManager.HasItem(assetId, *whole);
}

async::Task<float> InventoryPaymentService::MakePayment(const std::string& assetId, float value) {
  const std::optional<int> whole = WholeAmount(value);
  if (!whole)
    co_return value;
  co_return static_cast<float>(inventoryManager.TryPay(assetId, *whole));
}

async::Task<> WalletPayoutService::ReceivePayout(const Asset& asset) {
  walletManager.Add(asset.AssetId, asset.Amount);
  co_return;
}

async::Task<> InventoryPayoutService::ReceivePayout(const Asset& asset) {
  inventoryManager.UpdateInventory(asset.AssetId, asset.Amount);
  co_return;
}

}  // namespace zorrel::economy
