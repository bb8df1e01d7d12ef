// Holds the first start of an installation until the remote configuration has answered once (or
// a time-out passed), then pins the blueprint version in use; every later start restores that
// version before the blueprints load and goes on at once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/async/CompletionSource.h"
#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Subscription.h"

namespace zorrel::data {
class IHandleLocalDataServices;
class BlueprintConfig;
}  // namespace zorrel::data

namespace zorrel::sdk {
class RemoteConfigService;
}

namespace zorrel::core {
class RemoteConfigData;
}

namespace zorrel::boot {

class RemoteConfigHandler final : public di::IInitializable {
 public:
  using Action = std::function<void()>;
  using Inject =
      di::Inject<data::IHandleLocalDataServices, sdk::RemoteConfigService, data::BlueprintConfig>;
  RemoteConfigHandler(data::IHandleLocalDataServices& handleLocalDataServices,
                      sdk::RemoteConfigService& remoteConfig,
                      data::BlueprintConfig& blueprintConfig);
  ~RemoteConfigHandler();

  // Loads the saved record; the container calls it once the project context is built.
  void Initialize() override;
  // Pending until the saved record is loaded (or could not be: then a fresh one stands in).
  const async::CompletionSource<>& RemoteConfigReady() const { return remoteConfigReady; }
  const std::shared_ptr<core::RemoteConfigData>& CacheRemoteConfigData() const {
    return cacheRemoteConfigData;
  }

  // Runs the gate; returns at once and calls `onComplete` when it opens.
  void SetupConfig(float timeout = 5, Action onComplete = nullptr);
  // Pins the blueprint version in use and saves the record at once.
  void FetchRemoteConfig();
  // Marks the gate done for this installation and restores the pinned version.
  void BindRemoteConfigData();

 private:
  async::Task<> Load();
  async::Task<> RunGate(float timeout, Action onComplete);
  void Complete(const Action& onComplete);

  data::IHandleLocalDataServices& handleLocalDataServices;
  sdk::RemoteConfigService& remoteConfig;
  data::BlueprintConfig& blueprintConfig;
  std::shared_ptr<core::RemoteConfigData> cacheRemoteConfigData;
  async::CompletionSource<> remoteConfigReady;
  Subscription onConfigUpdated;
  CancellationSource lifetime_;
};

}  // namespace zorrel::boot
