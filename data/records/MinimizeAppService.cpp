#include "data/records/MinimizeAppService.h"

#include <fmt/format.h>

#include "data/records/IHandleLocalDataServices.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"

namespace zorrel::data {

MinimizeAppService::MinimizeAppService()
    : timeBeforeAppPause(engine::Host::Current().clock().UtcNow()) {}

namespace {

// Nobody waits for the save; a failure is said as one, with its reason (the file and what the
// system answered). The store keeps what it could not write for the next save.
// `failed` is told of a failure too, when given.
async::Task<> SaveAllOrSay(IHandleLocalDataServices& services, const char* when,
                           std::atomic<bool>* failed) {
  try {
    co_await services.SaveAll();
  } catch (const std::exception& error) {
    engine::Debug::LogError(
        fmt::format("[MinimizeAppService] The save at {} failed: {}", when, error.what()));
    if (failed != nullptr)
      *failed = true;
  }
}

}  // namespace

void MinimizeAppService::StartSaveAll(const char* when, std::atomic<bool>* failed) {
  if (handleLocalDataServices != nullptr)
    SaveAllOrSay(*handleLocalDataServices, when, failed).Forget();
}

void MinimizeAppService::OnApplicationPause(bool pauseStatus) {
  applicationPauseSignal.PauseStatus = pauseStatus;
  if (signalBus != nullptr)
    signalBus->Fire(applicationPauseSignal);
  const auto now = engine::Host::Current().clock().UtcNow();
  if (pauseStatus) {
    timeBeforeAppPause = now;
    StartSaveAll("pause", nullptr);
  } else {
    updateTimeAfterFocusSignal.MinimizeTime = core::SecondsAway(timeBeforeAppPause, now);
    if (signalBus != nullptr)
      signalBus->Fire(updateTimeAfterFocusSignal);
  }
}

void MinimizeAppService::OnApplicationQuit() {
  StartSaveAll("quit", &engine::Host::Current().Get<SaveAtQuit>().failed);
}

}  // namespace zorrel::data
