// Binds the screen manager and declares the screen signals for the whole run. The framework
// installer installs it; the screen manager's own bindings join it when the screen framework
// is built.
#pragma once

#include "platform/di/Installer.h"
#include "platform/di/SignalBus.h"
#include "screens/manager/ScreenSignals.h"

namespace zorrel::screens {

class ScreenFlowInstaller final : public di::Installer<ScreenFlowInstaller> {
 public:
  void InstallBindings() override {
    di::Container& c = container();
    di::DeclareSignal<StartLoadingNewSceneSignal>(c);
    di::DeclareSignal<FinishLoadingNewSceneSignal>(c);
    di::DeclareSignal<ScreenCloseSignal>(c);
    di::DeclareSignal<ScreenShowSignal>(c);
    di::DeclareSignal<ManualInitScreenSignal>(c);
    di::DeclareSignal<ScreenSelfDestroyedSignal>(c);
    di::DeclareSignal<PopupShowedSignal>(c);
    di::DeclareSignal<PopupHiddenSignal>(c);
    di::DeclareSignal<PopupBlurBgShowedSignal>(c);
  }
};

}  // namespace zorrel::screens
