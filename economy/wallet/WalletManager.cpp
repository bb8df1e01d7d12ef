/*
 * Changes the balances held in the loaded wallet data and tells subscribers about gains and full
 * payments. OnDataLoaded prepares the balances: it fills in the starting ones and ties each to its
 * table row. Add and Pay check the amount, change the balance and only then raise their event, so
 * a handler that reads the balance sees the new one.
 */
#include "economy/wallet/WalletManager.h"

#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "core/logging/ILogService.h"
#include "economy/wallet/ResourceRecord.h"

namespace zorrel::economy {

WalletManager::WalletManager(data::MasterDataManager& masterDataManager,
                             ResourceBlueprint& resourceBlueprint, core::ILogService& logService)
    : BaseDataManager(masterDataManager),
      resourceBlueprint(resourceBlueprint),
      logService(logService) {}

void WalletManager::OnDataLoaded() {
  BaseDataManager::OnDataLoaded();
  auto& balances = Data()->Balances;
  for (const auto& [id, row] : resourceBlueprint) {
    // A saved balance wins over the table, even at 0. Without one, a non-default row needs a
    // positive start: a DefaultValue of 10 gets a balance now, 0 waits for the first Add.
    if (balances.contains(id))
      continue;
    if (!row.IsDefault && row.DefaultValue <= 0)
      continue;
    if (row.DefaultValue < 0) {
      logService.Warning(
          fmt::format("[WalletManager] Currency {0} has the default value {1}: it starts at 0", id,
                      row.DefaultValue));
    }
    balances.try_emplace(id, id, row.DefaultValue < 0 ? 0 : row.DefaultValue);
  }
  // Erased after the seeding loop, so a table row with this id cannot bring the balance back
  // during the load.
  balances.erase(kRetiredCurrencyId);
  // The save holds just id and value, so each load sets the static data again, for new balances
  // too.
  for (auto& [id, currency] : balances) {
    if (const ResourceRecord* row = resourceBlueprint.TryGetValue(id)) {
      currency.SetStaticData(row);
    } else {
      // Kept and saved again: the row may come back with the next table.
      currency.SetStaticData(nullptr);
      logService.Error(fmt::format(
          "[WalletManager] The saved balance {0} has no Resource row: it is kept without static "
          "data",
          id));
    }
  }
}

Currency* WalletManager::Get(const std::string& currencyId) {
  // Map nodes stay put, so the pointer survives additions of other currencies, but not the removal
  // of its own entry.
  auto found = Data()->Balances.find(currencyId);
  return found == Data()->Balances.end() ? nullptr : &found->second;
}

const ResourceRecord& WalletManager::GetStaticData(const std::string& currencyId) const {
  return resourceBlueprint.GetDataById(currencyId);
}

const std::map<std::string, Currency>& WalletManager::GetAllBalances() const {
  return Data()->Balances;
}

bool WalletManager::Refused(const char* operation, const std::string& currencyId, int value) const {
  if (value >= 0)
    return false;
  logService.Error(fmt::format("[WalletManager] {0} of {1} {2} refused: amounts are never below 0",
                               operation, value, currencyId));
  return true;
}

bool WalletManager::CanPay(const std::string& currencyId, int value) const {
  if (value < 0)
    return false;
  // Without a balance even a price of 0 cannot be paid.
  auto found = Data()->Balances.find(currencyId);
  return found != Data()->Balances.end() && found->second.HasValue(value);
}

void WalletManager::Add(const std::string& currencyId, int value) {
  if (Refused("Add", currencyId, value))
    return;
  auto& balances = Data()->Balances;
  auto found = balances.find(currencyId);
  if (found == balances.end()) {
    // A missing row fails here, before anything changes.
    const ResourceRecord& row = resourceBlueprint.GetDataById(currencyId);
    found = balances.try_emplace(currencyId, currencyId, 0).first;
    found->second.SetStaticData(&row);
  }
  Currency& currency = found->second;
  // Summed in 64 bits, as an int sum could overflow before the comparison.
  if (static_cast<std::int64_t>(currency.Value()) + value > std::numeric_limits<int>::max()) {
    logService.Warning(fmt::format(
        "[WalletManager] Adding {0} to {1} {2} passes the largest balance: it stops there", value,
        currency.Value(), currencyId));
  }
  currency.Add(value);
  onAddedCurrency.Invoke(currencyId, value);
}

bool WalletManager::Pay(const std::string& currencyId, int value) {
  if (Refused("Pay", currencyId, value))
    return false;
  if (!CanPay(currencyId, value))
    return false;
  // CanPay has already found the balance, so find cannot miss here.
  Data()->Balances.find(currencyId)->second.Remove(value);
  onRemovedCurrency.Invoke(currencyId, value);
  return true;
}

int WalletManager::TryPay(const std::string& currencyId, int value) {
  // A negative amount comes back unchanged, as does the whole amount when there is no balance.
  if (Refused("TryPay", currencyId, value))
    return value;
  Currency* currency = Get(currencyId);
  if (currency == nullptr)
    return value;
  // With 30 held, asking 50 leaves a rest of 20 and empties the balance; asking 20 gives -10, so
  // exactly 20 is removed.
  const int rest = value - currency->Value();
  if (rest <= 0) {
    currency->Remove(value);
    return 0;
  }
  currency->Remove(currency->Value());
  return rest;
}

Subscription WalletManager::OnAddedCurrency(CurrencyHandler handler) {
  return onAddedCurrency.Subscribe(std::move(handler));
}

Subscription WalletManager::OnRemovedCurrency(CurrencyHandler handler) {
  return onRemovedCurrency.Subscribe(std::move(handler));
}

}  // namespace zorrel::economy
