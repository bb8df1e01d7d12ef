/*
 * Passes the scene's canvas and its three roots to the container's screen manager; without a
 * canvas it returns before resolving the manager, so such a scene needs no binding for it here.
 */
#include "screens/scenes/BaseSceneInstaller.h"

#include "screens/IScreenManager.h"

namespace zorrel::screens {

void BaseSceneInstaller::InstallBindings() {
  RootUICanvas* canvas = rootUICanvas.Get();
  if (canvas == nullptr)
    return;
  IScreenManager& screenManager = container().Resolve<IScreenManager>();
  screenManager.SetRootUICanvas(canvas);
  screenManager.SetCurrentRootScreen(canvas->RootUIShowTransform());
  screenManager.SetCurrentHiddenRoot(canvas->RootUIClosedTransform());
  screenManager.SetCurrentOverlayRoot(canvas->RootUIOverlayTransform());
}

}  // namespace zorrel::screens
