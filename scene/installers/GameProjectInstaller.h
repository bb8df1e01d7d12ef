// The project context's installer: the framework's services first, then the game's own services
// for the whole run (saved data, the start-up gate, the connectivity check, the start-up
// component of the loading scene). The host builds the project context from it before the first
// scene loads.
#pragma once

#include "platform/di/Installer.h"

namespace zorrel::scene {

class GameProjectInstaller final : public di::Installer<GameProjectInstaller> {
 public:
  void InstallBindings() override;
};

}  // namespace zorrel::scene
