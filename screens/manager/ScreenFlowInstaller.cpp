#include "screens/manager/ScreenFlowInstaller.h"

#include "platform/di/SignalBus.h"
#include "screens/manager/ScreenManager.h"
#include "screens/manager/ScreenSignals.h"

namespace zorrel::screens {

void ScreenFlowInstaller::InstallBindings() {
  di::Container& c = container();
  // The scene director joins here, ahead of the manager, and the cool-down timer pool after
  // the signals, with the screen framework.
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
}

}  // namespace zorrel::screens
