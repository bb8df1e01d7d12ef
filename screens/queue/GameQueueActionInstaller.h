// Binds the UI action queue and the façade game code calls, each one instance for the whole
// run, made on first use. The framework installer installs it after the screen flow.
#pragma once

#include "platform/di/Installer.h"

namespace zorrel::screens {

class GameQueueActionInstaller final : public di::Installer<GameQueueActionInstaller> {
 public:
  void InstallBindings() override;
};

}  // namespace zorrel::screens
