// Binds the wallet for the whole run, in the project context: both are made as the container
// starts, so the wallet is registered for its saved balances before the start-up load.
#pragma once

#include "platform/di/Installer.h"

namespace zorrel::economy {

class WalletInstaller final : public di::Installer<WalletInstaller> {
 public:
  void InstallBindings() override;
};

}  // namespace zorrel::economy
