#include "screens/manager/ScreenFlowInstaller.h"

#include "screens/manager/ScreenManager.h"

namespace zorrel::screens {

void ScreenFlowInstaller::InstallBindings() {
  // The scene director, the screen signals and the cool-down timer pool join here with the
  // screen framework.
  container()
      .BindInterfacesAndSelfTo<ScreenManager>()
      .FromNewComponentOnNewGameObject()
      .AsSingle()
      .NonLazy();
}

}  // namespace zorrel::screens
