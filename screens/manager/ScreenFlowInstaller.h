// Binds the scene director and the screen manager (one for the whole run, on an object of its
// own, made when the project context starts), the pooled factory of cooldown timers, and
// declares the screen signals.
#pragma once

#include "platform/di/Installer.h"

namespace zorrel::screens {

class ScreenFlowInstaller final : public di::Installer<ScreenFlowInstaller> {
 public:
  void InstallBindings() override;
};

}  // namespace zorrel::screens
