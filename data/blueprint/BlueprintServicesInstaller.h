// Binds the blueprint pipeline: the cloud helpers, the reader manager, the blueprint settings
// from the game configuration, every table class (so services that take a table get the very
// object the manager fills), every source, and the blueprint signals.
#pragma once

#include "platform/di/Installer.h"

namespace zorrel::data {

class BlueprintServicesInstaller final : public di::Installer<BlueprintServicesInstaller> {
 public:
  void InstallBindings() override;
};

}  // namespace zorrel::data
