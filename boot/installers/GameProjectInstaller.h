// The project context's installer: the framework's services first, then the game's own services
// for the whole run (the scene director, saved data, the wallet, interstitials, the start-up
// gate, the connectivity check, the start-up component of the loading scene), the game-wide
// signals and the autosave. The host builds the project context from it before the first scene
// loads.
#pragma once

#include "platform/di/Installer.h"

namespace zorrel::boot {

class GameProjectInstaller final : public di::Installer<GameProjectInstaller> {
 public:
  void InstallBindings() override;
  // The game-wide signals of the project's signal bus, in their order.
  void DeclareSignal();
};

}  // namespace zorrel::boot
