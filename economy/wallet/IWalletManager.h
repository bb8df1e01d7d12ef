// The wallet: the one place where money is counted. Every gain (money piles, rewards, payouts)
// and every spend (zones, upgrades, workers, store prices) goes through it. An amount below 0 is
// refused: money moves only the way the call says.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/engine/Subscription.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::economy {

class Currency;
struct ResourceRecord;

class IWalletManager {
 public:
  using CurrencyHandler = std::function<void(const std::string& currencyId, int amount)>;

  virtual ~IWalletManager() = default;
  // The balance, or null when the wallet has none under the id.
  virtual Currency* Get(const std::string& currencyId) = 0;
  // The "Resource" row of the id; data::InvalidDataError when the table lacks it.
  virtual const ResourceRecord& GetStaticData(const std::string& currencyId) const = 0;
  virtual const std::map<std::string, Currency>& GetAllBalances() const = 0;
  virtual bool CanPay(const std::string& currencyId, int value) const = 0;
  // Creates the balance on first use (its "Resource" row must exist); then OnAddedCurrency,
  // also for 0.
  virtual void Add(const std::string& currencyId, int value) = 0;
  // All or nothing; OnRemovedCurrency when it paid.
  virtual bool Pay(const std::string& currencyId, int value) = 0;
  // Pays what the balance allows and returns the unpaid rest; raises no wallet event.
  virtual int TryPay(const std::string& currencyId, int value) = 0;
  virtual Subscription OnAddedCurrency(CurrencyHandler handler) = 0;
  virtual Subscription OnRemovedCurrency(CurrencyHandler handler) = 0;
};
ZORREL_REFLECT_CLASS(IWalletManager, (reflect::Abstract))

}  // namespace zorrel::economy
