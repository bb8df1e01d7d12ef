// The start-up step of the mediation module: the loading screen waits for the ad-mediation
// service to report that it is initialised, but no longer than five seconds of real time, so a
// service that never answers does not hold the game back.
#pragma once

#include "core/startup/LoadingTask.h"
#include "platform/async/Task.h"

namespace zorrel::services {

class MediationPrivacyLoadingTask final : public core::LoadingTask {
 public:
  static constexpr double TIMEOUT_SECONDS = 5;

  void Activate() override;
  // Completes the step (once; a later call does nothing).
  void Complete();

 private:
  async::Task<> GiveUpLater();
};

}  // namespace zorrel::services
