#include "scene/installers/GameProjectInstaller.h"

#include "core/assets/IGameAssets.h"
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
#include "scene/game/GameSaveController.h"
#include "scene/game/GameSceneDirector.h"
#include "scene/installers/LoadingSceneInstaller.h"
#include "scene/signals/ProjectSignals.h"
#include "screens/IScreenManager.h"
#include "services/ads/InterstitialService.h"

namespace zorrel::scene {

void GameProjectInstaller::InstallBindings() {
  di::Container& c = container();
  data::KeelworkInstaller::Install(c);
  c.Bind<GameSceneDirector>().AsSingle().NonLazy();
  // Every consumer of the framework's scene director gets the game's.
  c.Rebind<screens::SceneDirector>().FromResolve<GameSceneDirector>().AsCached();
  c.Bind<data::MasterDataManager>().AsSingle().NonLazy();
  economy::WalletInstaller::Install(c);
  // The analytics and remote-configuration installers and the analytics, crash
  // reporting and attribution handlers join here with their subsystems. Until the
  // remote-configuration installer binds its in-game service, the gate listens to the
  // platform's remote configuration of this run directly.
  c.BindInterfacesAndSelfTo<services::InterstitialService>().AsSingle().NonLazy();
  c.Bind<sdk::RemoteConfigService>().FromInstance(
      sdk::RemoteConfigService::Of(engine::Host::Current()));
  c.BindInterfacesAndSelfTo<core::RemoteConfigHandler>().AsSingle().NonLazy();
  c.Bind<core::InternetConnectionServiceHandler>().AsSingle().NonLazy();
  c.Bind<core::Initialiser>().FromComponentInHierarchy(true).AsSingle();
  // The map controller joins here with the world map.
  DeclareSignal();
  c.Bind<GameSaveController>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
}

void GameProjectInstaller::DeclareSignal() {
  di::Container& c = container();
  di::DeclareSignal<RemoteConfigFetchedSucceededSignal>(c);
  di::DeclareSignal<TutorialProgressSignal>(c);
  di::DeclareSignal<CrafterUnlockedSignal>(c);
  di::DeclareSignal<HireWorkerSignal>(c);
  di::DeclareSignal<PlayerUpgradePurchasedSignal>(c);
  di::DeclareSignal<CrafterUpgradePurchasedSignal>(c);
  di::DeclareSignal<UnlockZoneSignal>(c);
  di::DeclareSignal<MoneyCollectedSignal>(c);
  di::DeclareSignal<StoreBuyPackageSignal>(c);
  di::DeclareSignal<QuestUpdateSignal>(c);
  di::DeclareSignal<FinishLoadBusinessValuationDataSignal>(c);
  di::DeclareSignal<FinishOnlineOrderSignal>(c);
}

}  // namespace zorrel::scene
