// Binds the screen manager and declares the screen signals for the whole run. The framework
// installer installs it; the screen manager's own bindings join it when the screen framework
// is built.
#pragma once

#include "platform/di/Installer.h"

namespace zorrel::screens {

class ScreenFlowInstaller final : public di::Installer<ScreenFlowInstaller> {
 public:
  void InstallBindings() override {}
};

}  // namespace zorrel::screens
