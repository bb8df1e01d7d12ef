// The platform's social service: start-up initialises it (or, when it already is, tells it the
// application was activated). Initialisation completes on a later frame, as on a phone; a test
// or the host can make it never complete (SdkSettings::socialInitialises).
#pragma once

#include <functional>
#include <vector>

#include "platform/sdk/StandIn.h"

namespace zorrel::sdk {

class SocialService final : public StandIn<SocialService> {
 public:
  SocialService();

  bool IsInitialized() const { return initialized_; }
  // Calls `onInitialized` on the main thread once the service is initialised (on the next frame;
  // also when it already was).
  void Initialize(std::function<void()> onInitialized = nullptr);
  // Tells the service the application was activated (counted for its statistics).
  void ActivateApp();

  int ActivateAppCount() const { return activations_; }
  int InitializeCount() const { return initializeCalls_; }

 private:
  void Complete();

  bool initialized_ = false;
  bool completing_ = false;
  int activations_ = 0;
  int initializeCalls_ = 0;
  std::vector<std::function<void()>> waiting_;
};

}  // namespace zorrel::sdk
