// Declares the application signals (paused or resumed, and the time away) on the project's bus.
#pragma once

#include "platform/di/Installer.h"

namespace zorrel::core {

class ApplicationServiceInstaller final : public di::Installer<ApplicationServiceInstaller> {
 public:
  void InstallBindings() override;
};

}  // namespace zorrel::core
