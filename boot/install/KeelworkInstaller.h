// The framework's one installer: binds every framework service into the project context, in a
// fixed order, before the game binds its own. Installed first by the game's project installer.
//
// Order: signal bus; game configuration (eager); asset library; object pools; sound service;
// language setter; localization; log service (eager); blueprint services; the pause and quit
// saver (eager, on its own object); the saved-record store; the data-ready signal; the
// frame-rate counter (eager, on its own object); image loader; screen flow; application
// signals; UI action queue; the saved sound settings.
#pragma once

#include "platform/di/Installer.h"

namespace zorrel::boot {

class KeelworkInstaller final : public di::Installer<KeelworkInstaller> {
 public:
  void InstallBindings() override;
  // Loads the saved sound settings through the record store and binds that very instance, so
  // changes to it are written by the next save-all. Settings that cannot be read are logged,
  // and the run plays with the defaults while the saved copy is left as it was.
  void BindSoundSetting();
};

}  // namespace zorrel::boot
