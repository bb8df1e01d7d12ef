// The base of every scene's installer: it hands the scene's root canvas and its shown, closed
// and overlay roots to the screen manager, so screens opened in the scene go under that canvas.
// Derived installers call it before their own bindings.
#pragma once

#include "platform/di/Context.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"
#include "screens/scenes/RootUICanvas.h"

namespace zorrel::screens {

class IScreenManager;

class BaseSceneInstaller : public di::MonoInstaller {
 public:
  // Set in the scene; may be empty in a scene without UI (the manager's roots then stay).
  engine::Ref<RootUICanvas> rootUICanvas;

  void InstallBindings() override;
};
ZORREL_REFLECT(BaseSceneInstaller, rootUICanvas)

// A scene with UI and no services of its own (the loading scene) places the base itself.
inline const bool kBaseSceneInstallerRegistered =
    (engine::ComponentRegistry::Global().Register<BaseSceneInstaller>(), true);

}  // namespace zorrel::screens
