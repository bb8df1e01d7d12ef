/*
 * Fills the container in a single pass, then resolves from it before the installation is over.
 * That last step reads the saved sound settings, so the order of the bindings matters: what it
 * resolves must already be bound.
 */
#include "boot/install/KeelworkInstaller.h"

#include <memory>
#include <stdexcept>

#include "core/app/ApplicationServiceInstaller.h"
#include "core/assets/GameAssets.h"
#include "core/images/LoadImageHelper.h"
#include "core/localization/LocalizationService.h"
#include "core/logging/LogService.h"
#include "core/pools/ObjectPoolManager.h"
#include "core/records/MasterDataReadySignal.h"
#include "core/sound/AudioManager.h"
#include "core/sound/SoundSetting.h"
#include "data/blueprint/BlueprintServicesInstaller.h"
#include "data/config/ZorrelConfig.h"
#include "data/install/FrameRateCounter.h"
#include "data/install/PersistentData.h"
#include "data/records/MinimizeAppService.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Host.h"
#include "platform/sdk/LocalizationTable.h"
#include "platform/storage/PreferenceStore.h"
#include "screens/manager/ScreenFlowInstaller.h"
#include "screens/queue/GameQueueActionInstaller.h"

namespace zorrel::boot {

void KeelworkInstaller::InstallBindings() {
  di::Container& c = container();
  di::SignalBusInstaller::Install(c);
  c.Bind<data::ZorrelConfig>()
      .FromMethod([](di::Container&) {
        // The path is built from the current host when the factory runs, so a host must be current
        // by then.
        return data::ZorrelConfig::LoadFromResources(engine::Host::Current().dataPath() /
                                                     "Resources");
      })
      .AsSingle()
      .NonLazy();
  c.Bind<core::IGameAssets>().To<core::GameAssets>().AsCached();
  c.Bind<core::ObjectPoolManager>().AsCached().NonLazy();
  c.BindInterfacesAndSelfTo<core::AudioManager>().AsCached().NonLazy();
  c.Bind<sdk::LanguageSetter>().FromNewComponentOnNewGameObject().AsCached().NonLazy();
  c.Bind<core::LocalizationService>().AsCached().NonLazy();
  c.Bind<core::ILogService>().To<core::LogService>().AsSingle().NonLazy();
  data::BlueprintServicesInstaller::Install(c);
  c.Bind<data::MinimizeAppService>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
  // The player's preference file, under the saved-record store.
  c.Bind<storage::PreferenceStore>()
      .FromMethod([](di::Container&) {
        // This binding is not eager: the file is opened when the store is first needed. That
        // happens within this same installation, when BindSoundSetting resolves the record store.
        return std::make_unique<storage::PreferenceStore>(data::PreferencesFilePath());
      })
      .AsSingle();
  c.Bind<data::IHandleLocalDataServices>().To<data::PreferenceLocalDataServices>().AsCached();
  di::DeclareSignal<core::MasterDataReadySignal>(c);
  c.Bind<data::FrameRateCounter>().FromNewComponentOnNewGameObject().AsCached().NonLazy();
  c.Bind<core::LoadImageHelper>().AsCached();
  screens::ScreenFlowInstaller::Install(c);
  core::ApplicationServiceInstaller::Install(c);
  screens::GameQueueActionInstaller::Install(c);
  // Must stay below the record store and the log service, both of which it may resolve. Placed
  // above them, it would ask for services that have no binding yet.
  BindSoundSetting();
}

void KeelworkInstaller::BindSoundSetting() {
  di::Container& c = container();
  std::shared_ptr<core::SoundSetting> setting;
  // A preference file that cannot be opened stops the start here, with its own reason.
  auto& records = c.Resolve<data::IHandleLocalDataServices>();
  try {
    auto load = records.Load<core::SoundSetting>();
    // Installation is synchronous and cannot await, so the result is taken only if the load has
    // already finished. An unfinished load is let go and turned into an exception, which sends it
    // down the same fallback path as a failed read.
    if (!load.IsDone()) {
      load.Forget();
      throw std::runtime_error("the saved-record store did not answer at once");
    }
    setting = load.GetResult();
  } catch (const std::exception& e) {
    // The sound service cannot start without settings: it gets the defaults for this run.
    c.Resolve<core::ILogService>().Exception(
        e, "[KeelworkInstaller] Failed to load the saved sound settings; defaults used");
  }
  // Null has two causes here: the load failed and was logged above, or it succeeded but gave no
  // record. Both end with default settings, so the binding below never hands out null.
  if (setting == nullptr)
    setting = std::make_shared<core::SoundSetting>();
  // The lambda holds its own copy of the shared pointer, which keeps the settings alive after this
  // method returns and makes the container give out this instance.
  c.Bind<core::SoundSetting>()
      .FromMethod([setting](di::Container&) { return setting; })
      .AsCached()
      .NonLazy();
}

}  // namespace zorrel::boot
