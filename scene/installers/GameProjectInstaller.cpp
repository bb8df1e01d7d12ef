#include "scene/installers/GameProjectInstaller.h"

#include "core/startup/Initialiser.h"
#include "core/startup/InternetConnectionServiceHandler.h"
#include "core/startup/RemoteConfigHandler.h"
#include "data/blueprint/BlueprintConfig.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/install/KeelworkInstaller.h"
#include "data/master/MasterDataManager.h"
#include "data/records/IHandleLocalDataServices.h"
#include "economy/wallet/WalletInstaller.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Host.h"
#include "platform/sdk/RemoteConfigService.h"
#include "screens/IScreenManager.h"

namespace zorrel::scene {

void GameProjectInstaller::InstallBindings() {
  di::Container& c = container();
  data::KeelworkInstaller::Install(c);
  // The game's scene director joins here, with the screen framework's scene changes.
  c.Bind<data::MasterDataManager>().AsSingle().NonLazy();
  economy::WalletInstaller::Install(c);
  // The analytics and remote-configuration installers and the analytics, crash
  // reporting, attribution and interstitial handlers join here with their subsystems. Until the
  // remote-configuration installer binds its in-game service, the gate listens to the
  // platform's remote configuration of this run directly.
  c.Bind<sdk::RemoteConfigService>().FromInstance(
      sdk::RemoteConfigService::Of(engine::Host::Current()));
  c.BindInterfacesAndSelfTo<core::RemoteConfigHandler>().AsSingle().NonLazy();
  c.Bind<core::InternetConnectionServiceHandler>().AsSingle().NonLazy();
  c.Bind<core::Initialiser>().FromComponentInHierarchy(true).AsSingle();
  // The map controller, the project signals and the autosave controller join here with theirs.
}

}  // namespace zorrel::scene
