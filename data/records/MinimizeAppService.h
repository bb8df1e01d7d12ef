// Hears the application going to the background and coming back: tells the game through the
// pause signal, saves everything when it goes, and on return reports how long it was away.
// Lives for the run on an object of its own; also saves when the application quits.
#pragma once

#include <atomic>
#include <chrono>

#include "core/app/ApplicationSignals.h"
#include "platform/di/Inject.h"
#include "platform/engine/Component.h"

namespace zorrel::di {
class SignalBus;
}

namespace zorrel::data {

class IHandleLocalDataServices;

// How the save at quit went, for whoever runs the game to read once it has quit (the host
// program ends a run whose last save failed with a failure). Lives with the host.
struct SaveAtQuit {
  std::atomic<bool> failed = false;  // the save may end on a loading thread
};

class MinimizeAppService final : public engine::Component {
 public:
  MinimizeAppService();

  di::SignalBus* signalBus = nullptr;
  IHandleLocalDataServices* handleLocalDataServices = nullptr;
  using InjectMembers =
      di::Members<&MinimizeAppService::signalBus, &MinimizeAppService::handleLocalDataServices>;

  core::ApplicationPauseSignal applicationPauseSignal;
  core::UpdateTimeAfterFocusSignal updateTimeAfterFocusSignal;
  // When the application last went to the background (UTC; time away is measured on it, so a
  // daylight-saving change or a clock set back never gives negative or doubled time away).
  std::chrono::system_clock::time_point timeBeforeAppPause;

  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationQuit() override;

 private:
  void StartSaveAll(const char* when, std::atomic<bool>* failed);
};

}  // namespace zorrel::data
