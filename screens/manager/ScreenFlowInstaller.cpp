/*
 * Puts the screen flow into the container: the manager is built from it and then driven by signals
 * declared here.
 */
#include "screens/manager/ScreenFlowInstaller.h"

#include "core/assets/IGameAssets.h"
#include "core/logging/ILogService.h"
#include "platform/di/Factory.h"
#include "platform/di/SignalBus.h"
#include "screens/manager/ScreenManager.h"
#include "screens/manager/ScreenSignals.h"
#include "screens/scenes/SceneDirector.h"
#include "screens/time/AutoCooldownTimer.h"

namespace zorrel::screens {

void ScreenFlowInstaller::InstallBindings() {
  di::Container& c = container();
  c.Bind<SceneDirector>().AsCached();
  // NonLazy builds the manager although nothing has asked for it yet. Its Init subscribes to the
  // signals, and one fired before that would find no handler of the manager.
  c.BindInterfacesAndSelfTo<ScreenManager>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
  di::DeclareSignal<StartLoadingNewSceneSignal>(c);
  di::DeclareSignal<FinishLoadingNewSceneSignal>(c);
  di::DeclareSignal<ScreenCloseSignal>(c);
  di::DeclareSignal<ScreenShowSignal>(c);
  di::DeclareSignal<ManualInitScreenSignal>(c);
  di::DeclareSignal<ScreenSelfDestroyedSignal>(c);
  di::DeclareSignal<PopupShowedSignal>(c);
  di::DeclareSignal<PopupHiddenSignal>(c);
  di::DeclareSignal<PopupBlurBgShowedSignal>(c);
  di::BindPoolFactory<AutoCooldownTimer>(c);
}

}  // namespace zorrel::screens
