/*
 * Collects callbacks in waiting_ and runs them together from one posted Complete, while counting
 * initialise and activation calls.
 */
#include "platform/sdk/SocialService.h"

#include <utility>

#include "platform/sdk/SdkSettings.h"

namespace zorrel::sdk {

SocialService::SocialService() : StandIn("Social") {}

void SocialService::Initialize(std::function<void()> onInitialized) {
  engine::Host& run = host();
  ++initializeCalls_;
  log_.Write("Initialize", {{"initialized", initialized_}});
  if (onInitialized)
    waiting_.push_back(std::move(onInitialized));
  // The callback stays in waiting_, so a later call that does complete runs it too.
  if (!run.Get<SdkSettings>().socialInitialises && !initialized_)
    return;
  // The Complete already posted will take this callback along.
  if (completing_)
    return;
  completing_ = true;
  // Posted work runs only while the Host and its services live.
  run.Post([this] { Complete(); });
}

void SocialService::Complete() {
  completing_ = false;
  if (!initialized_) {
    initialized_ = true;
    log_.Write("Initialized");
  }
  // Taken out first, because a callback may call Initialize, which would otherwise grow the vector
  // during the loop.
  auto callbacks = std::move(waiting_);
  waiting_.clear();
  for (auto& callback : callbacks)
    callback();
}

void SocialService::ActivateApp() {
  host();
  ++activations_;
  log_.Write("ActivateApp", {{"initialized", initialized_}});
}

}  // namespace zorrel::sdk
