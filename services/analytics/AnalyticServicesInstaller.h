// Binds the analytics core for the whole run, in the project context: its settings, the core
// and the device, the session controller, every tracker, the trackers' customisation, the
// signals and the stopwatch manager.
#pragma once

#include "platform/di/Installer.h"

namespace zorrel::services {

class AnalyticServicesInstaller final : public di::Installer<AnalyticServicesInstaller> {
 public:
  void InstallBindings() override;
};

}  // namespace zorrel::services
