// Binds the scene's transaction manager and every payment and payout service there is, each
// one cached instance made on first use.
#pragma once

#include "platform/di/Installer.h"

namespace zorrel::economy {

class TransactionInstaller final : public di::Installer<TransactionInstaller> {
 public:
  void InstallBindings() override;
};

}  // namespace zorrel::economy
