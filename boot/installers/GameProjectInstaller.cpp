#include "boot/installers/GameProjectInstaller.h"

#include "boot/game/GameSaveController.h"
#include "boot/game/GameSceneDirector.h"
#include "boot/install/KeelworkInstaller.h"
#include "boot/installers/LoadingSceneInstaller.h"
#include "boot/startup/GameLoading.h"
#include "boot/startup/Initialiser.h"
#include "boot/startup/InternetConnectionServiceHandler.h"
#include "boot/startup/RemoteConfigHandler.h"
#include "core/assets/IGameAssets.h"
#include "data/blueprint/BlueprintConfig.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/master/MasterDataManager.h"
#include "data/records/IHandleLocalDataServices.h"
#include "economy/wallet/WalletInstaller.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Host.h"
#include "platform/render/Shader.h"
#include "platform/sdk/RemoteConfigService.h"
#include "scene/signals/ProjectSignals.h"
#include "screens/IScreenManager.h"
#include "screens/widgets/ChangeGrayScale.h"
#include "services/ads/InterstitialService.h"
#include "services/analytics/AnalyticServicesInstaller.h"

namespace zorrel::boot {

void GameProjectInstaller::InstallBindings() {
  di::Container& c = container();
  // The shaders the game's UI finds by name.
  render::ShaderLibrary::Current().Add(screens::ImageChangeGrayScale::kShaderName);
  KeelworkInstaller::Install(c);
  c.Bind<GameSceneDirector>().AsSingle().NonLazy();
  // Every consumer of the framework's scene director gets the game's.
  c.Rebind<screens::SceneDirector>().FromResolve<GameSceneDirector>().AsCached();
  c.Bind<data::MasterDataManager>().AsSingle().NonLazy();
  economy::WalletInstaller::Install(c);
  services::AnalyticServicesInstaller::Install(c);
  // The remote-configuration installer and the analytics, crash
  // reporting and attribution handlers join here with their subsystems. Until the
  // remote-configuration installer binds its in-game service, the gate listens to the
  // platform's remote configuration of this run directly.
  c.BindInterfacesAndSelfTo<services::InterstitialService>().AsSingle().NonLazy();
  c.Bind<sdk::RemoteConfigService>().FromInstance(
      sdk::RemoteConfigService::Of(engine::Host::Current()));
  c.BindInterfacesAndSelfTo<RemoteConfigHandler>().AsSingle().NonLazy();
  c.BindInterfacesAndSelfTo<InternetConnectionServiceHandler>().AsSingle().NonLazy();
  c.BindInterfacesAndSelfTo<GameLoading::Sequence>().AsSingle();
  c.Bind<Initialiser>().FromComponentInHierarchy(true).AsSingle();
  // The map controller joins here with the world map.
  DeclareSignal();
  c.Bind<GameSaveController>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
}

void GameProjectInstaller::DeclareSignal() {
  di::Container& c = container();
  di::DeclareSignal<scene::RemoteConfigFetchedSucceededSignal>(c);
  di::DeclareSignal<scene::TutorialProgressSignal>(c);
  di::DeclareSignal<scene::CrafterUnlockedSignal>(c);
  di::DeclareSignal<scene::HireWorkerSignal>(c);
  di::DeclareSignal<scene::PlayerUpgradePurchasedSignal>(c);
  di::DeclareSignal<scene::CrafterUpgradePurchasedSignal>(c);
  di::DeclareSignal<scene::UnlockZoneSignal>(c);
  di::DeclareSignal<scene::MoneyCollectedSignal>(c);
  di::DeclareSignal<scene::StoreBuyPackageSignal>(c);
  di::DeclareSignal<scene::QuestUpdateSignal>(c);
  di::DeclareSignal<scene::FinishLoadBusinessValuationDataSignal>(c);
  di::DeclareSignal<scene::FinishOnlineOrderSignal>(c);
}

}  // namespace zorrel::boot
