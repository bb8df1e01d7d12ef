// The game scene's installer, on the scene's context object: it hands the scene's root canvas
// to the screen manager, then binds the services that live while the game scene is loaded. The
// game controller comes first of the game's own; the level, items, quests, store and the rest
// join it with their subsystems.
#pragma once

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "screens/scenes/BaseSceneInstaller.h"

namespace zorrel::boot {

class MainSceneInstaller final : public screens::BaseSceneInstaller {
 public:
  void InstallBindings() override;
};
ZORREL_REFLECT_CLASS(MainSceneInstaller, (reflect::Base<screens::BaseSceneInstaller>))

inline const bool kMainSceneInstallerRegistered =
    (engine::ComponentRegistry::Global().Register<MainSceneInstaller>(), true);

}  // namespace zorrel::boot
