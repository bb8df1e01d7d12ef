/*
 * Registers each signal type with the container this installer runs in, one declaration per type.
 */
#include "core/app/ApplicationServiceInstaller.h"

#include "core/app/ApplicationSignals.h"
#include "platform/di/SignalBus.h"

namespace zorrel::core {

void ApplicationServiceInstaller::InstallBindings() {
  di::DeclareSignal<ApplicationPauseSignal>(container());
  di::DeclareSignal<UpdateTimeAfterFocusSignal>(container());
}

}  // namespace zorrel::core
