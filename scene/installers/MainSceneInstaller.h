// The game scene's installer, on the scene's context object: the services that live while the
// game scene is loaded. The game controller comes first of the game's own; the level, items,
// quests, store and the rest join it with their subsystems.
#pragma once

#include "platform/di/Context.h"
#include "platform/engine/ComponentRegistry.h"

namespace zorrel::scene {

class MainSceneInstaller final : public di::MonoInstaller {
 public:
  void InstallBindings() override;
};

inline const bool kMainSceneInstallerRegistered =
    (engine::ComponentRegistry::Global().Register<MainSceneInstaller>("MainSceneInstaller"), true);

}  // namespace zorrel::scene
