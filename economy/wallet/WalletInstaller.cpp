/*
 * Makes one shared instance each of the change notifier and the wallet, the wallet being bound
 * through its interface.
 */
#include "economy/wallet/WalletInstaller.h"

#include "economy/wallet/NotifyCurrencyService.h"
#include "economy/wallet/ResourceRecord.h"
#include "economy/wallet/WalletManager.h"

namespace zorrel::economy {

void WalletInstaller::InstallBindings() {
  di::Container& c = container();
  c.Bind<NotifyCurrencyService>().AsSingle().NonLazy();
  c.Bind<IWalletManager>().To<WalletManager>().AsSingle().NonLazy();
}

}  // namespace zorrel::economy
