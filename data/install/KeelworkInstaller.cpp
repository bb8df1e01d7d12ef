#include "data/install/KeelworkInstaller.h"

#include "core/app/ApplicationServiceInstaller.h"
#include "core/assets/GameAssets.h"
#include "core/logging/LogService.h"
#include "core/pools/ObjectPoolManager.h"
#include "data/blueprint/BlueprintServicesInstaller.h"
#include "data/config/ZorrelConfig.h"
#include "data/install/FrameRateCounter.h"
#include "data/install/PersistentData.h"
#include "data/master/MasterDataReadySignal.h"
#include "data/records/MinimizeAppService.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Host.h"
#include "platform/storage/PreferenceStore.h"
#include "screens/manager/ScreenFlowInstaller.h"
#include "screens/queue/GameQueueActionInstaller.h"

namespace zorrel::data {

void KeelworkInstaller::InstallBindings() {
  di::Container& c = container();
  di::SignalBusInstaller::Install(c);
  c.Bind<ZorrelConfig>()
      .FromMethod([](di::Container&) {
        return ZorrelConfig::LoadFromResources(engine::Host::Current().dataPath() / "Resources");
      })
      .AsSingle()
      .NonLazy();
  c.Bind<core::IGameAssets>().To<core::GameAssets>().AsCached();
  c.Bind<core::ObjectPoolManager>().AsCached().NonLazy();
  // The sound service (under all its interfaces), the language setter (on an object of its own)
  // and the localization service: bound here, in this order, once they exist.
  c.Bind<core::ILogService>().To<core::LogService>().AsSingle().NonLazy();
  BlueprintServicesInstaller::Install(c);
  c.Bind<MinimizeAppService>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
  // The player's preference file, under the saved-record store.
  c.Bind<storage::PreferenceStore>()
      .FromMethod([](di::Container&) {
        return std::make_unique<storage::PreferenceStore>(PreferencesFilePath());
      })
      .AsSingle();
  c.Bind<IHandleLocalDataServices>().To<PreferenceLocalDataServices>().AsCached();
  di::DeclareSignal<MasterDataReadySignal>(c);
  c.Bind<FrameRateCounter>().FromNewComponentOnNewGameObject().AsCached().NonLazy();
  // Image loader: bound here once it exists.
  screens::ScreenFlowInstaller::Install(c);
  core::ApplicationServiceInstaller::Install(c);
  screens::GameQueueActionInstaller::Install(c);
  BindSoundSetting();
}

void KeelworkInstaller::BindSoundSetting() {
  // The saved sound settings record joins here once the sound service exists: loaded through
  // IHandleLocalDataServices (which answers at once) and bound as that very instance.
}

}  // namespace zorrel::data
