#include "data/records/MinimizeAppService.h"

#include "data/records/IHandleLocalDataServices.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Host.h"

namespace zorrel::data {

MinimizeAppService::MinimizeAppService()
    : timeBeforeAppPause(engine::Host::Current().clock().UtcNow()) {}

void MinimizeAppService::StartSaveAll() {
  // Nobody waits for it; a failure goes to the log with the task's.
  if (handleLocalDataServices != nullptr)
    handleLocalDataServices->SaveAll().Forget();
}

void MinimizeAppService::OnApplicationPause(bool pauseStatus) {
  applicationPauseSignal.PauseStatus = pauseStatus;
  if (signalBus != nullptr)
    signalBus->Fire(applicationPauseSignal);
  const auto now = engine::Host::Current().clock().UtcNow();
  if (pauseStatus) {
    timeBeforeAppPause = now;
    StartSaveAll();
  } else {
    updateTimeAfterFocusSignal.MinimizeTime = core::SecondsAway(timeBeforeAppPause, now);
    if (signalBus != nullptr)
      signalBus->Fire(updateTimeAfterFocusSignal);
  }
}

void MinimizeAppService::OnApplicationQuit() {
  StartSaveAll();
}

}  // namespace zorrel::data
