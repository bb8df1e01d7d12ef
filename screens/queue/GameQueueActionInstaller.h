// Binds the UI action queue for the whole run. The framework installer installs it; the queue's
// own bindings join it when the action queue is built.
#pragma once

#include "platform/di/Installer.h"

namespace zorrel::screens {

class GameQueueActionInstaller final : public di::Installer<GameQueueActionInstaller> {
 public:
  void InstallBindings() override {}
};

}  // namespace zorrel::screens
