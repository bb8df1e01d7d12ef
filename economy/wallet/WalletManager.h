// The wallet of the whole run, owner of the saved balances. At load every default currency of
// the "Resource" table gets its starting balance unless one is saved, and the retired "money"
// balance is dropped.
#pragma once

#include <string>

#include "core/logging/ILogService.h"
#include "data/master/BaseDataManager.h"
#include "economy/wallet/IWalletManager.h"
#include "economy/wallet/ResourceRecord.h"
#include "economy/wallet/WalletData.h"
#include "platform/di/Inject.h"
#include "platform/engine/Event.h"

namespace zorrel::economy {

class WalletManager final : public data::BaseDataManager<WalletData>, public IWalletManager {
 public:
  using Interfaces = di::Interfaces<IWalletManager>;
  using Inject = di::Inject<data::MasterDataManager, ResourceBlueprint, core::ILogService>;
  WalletManager(data::MasterDataManager& masterDataManager, ResourceBlueprint& resourceBlueprint,
                core::ILogService& logService);

  Currency* Get(const std::string& currencyId) override;
  const ResourceRecord& GetStaticData(const std::string& currencyId) const override;
  const std::map<std::string, Currency>& GetAllBalances() const override;
  bool CanPay(const std::string& currencyId, int value) const override;
  void Add(const std::string& currencyId, int value) override;
  bool Pay(const std::string& currencyId, int value) override;
  int TryPay(const std::string& currencyId, int value) override;
  Subscription OnAddedCurrency(CurrencyHandler handler) override;
  Subscription OnRemovedCurrency(CurrencyHandler handler) override;

  // The retired currency whose saved balance every load drops.
  static constexpr const char* kRetiredCurrencyId = "money";

 protected:
  void OnDataLoaded() override;

 private:
  bool Refused(const char* operation, const std::string& currencyId, int value) const;

  ResourceBlueprint& resourceBlueprint;
  core::ILogService& logService;
  Event<const std::string&, int> onAddedCurrency;
  Event<const std::string&, int> onRemovedCurrency;
};

}  // namespace zorrel::economy
