/*
 * Opens the start-up gate from a saved record. Initialize loads the record and then completes
 * remoteConfigReady, on which RunGate waits, so SetupConfig may be called before or after the load
 * ends. With the record already marked, the gate opens at once; otherwise it opens on a
 * configuration update or at the time-out, whichever comes first.
 */
#include "boot/startup/RemoteConfigHandler.h"

#include <exception>
#include <string>
#include <utility>

#include "boot/startup/RemoteConfigData.h"
#include "data/blueprint/BlueprintConfig.h"
#include "data/records/IHandleLocalDataServices.h"
#include "platform/async/Waits.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/RemoteConfigService.h"

namespace zorrel::boot {

RemoteConfigHandler::RemoteConfigHandler(data::IHandleLocalDataServices& handleLocalDataServices,
                                         sdk::RemoteConfigService& remoteConfig,
                                         data::BlueprintConfig& blueprintConfig)
    : handleLocalDataServices(handleLocalDataServices),
      remoteConfig(remoteConfig),
      blueprintConfig(blueprintConfig) {}

RemoteConfigHandler::~RemoteConfigHandler() {
  // Ends a gate that is still waiting out its time-out.
  lifetime_.Cancel();
}

void RemoteConfigHandler::Initialize() {
  Load().Forget();
}

async::Task<> RemoteConfigHandler::Load() {
  try {
    cacheRemoteConfigData = co_await handleLocalDataServices.Load<core::RemoteConfigData>();
  } catch (const async::Canceled&) {
    throw;
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("[RemoteConfigHandler] Saved state unreadable: ") +
                            error.what());
  }
  // Start-up must not wait for ever on a record the store could not give: a fresh one (the
  // first start of an installation) stands in, and the next save replaces the broken text.
  if (!cacheRemoteConfigData) {
    cacheRemoteConfigData = std::make_shared<core::RemoteConfigData>();
    cacheRemoteConfigData->Init();
  }
  // Completed only after the record is set, because RunGate uses the record without a null check.
  remoteConfigReady.TrySetResult();
}

void RemoteConfigHandler::SetupConfig(float timeout, Action onComplete) {
  RunGate(timeout, std::move(onComplete)).Forget();
}

async::Task<> RemoteConfigHandler::RunGate(float timeout, Action onComplete) {
  co_await remoteConfigReady;
  if (cacheRemoteConfigData->IsRemoteConfigInitialized) {
    Complete(onComplete);
    co_return;
  }
  // Stays subscribed for the run: a late answer pins the version again.
  onConfigUpdated = remoteConfig.OnConfigUpdated.Subscribe([this, onComplete] {
    // Pinning comes first: Complete copies the record's version into the blueprint configuration,
    // and would otherwise overwrite the version in use with whatever the record held.
    FetchRemoteConfig();
    Complete(onComplete);
  });
  co_await async::Delay(timeout, lifetime_.Token());
  // An update during the wait has already set the mark, so the time-out does nothing: with 5 s
  // allowed and an answer after 2 s, the gate opened at 2 s.
  if (!cacheRemoteConfigData->IsRemoteConfigInitialized) {
    FetchRemoteConfig();
    Complete(onComplete);
  }
}

void RemoteConfigHandler::Complete(const Action& onComplete) {
  BindRemoteConfigData();
  if (onComplete)
    onComplete();
}

void RemoteConfigHandler::FetchRemoteConfig() {
  cacheRemoteConfigData->BlueprintVersion = blueprintConfig.currentBlueprintVersion;
  handleLocalDataServices.Save(cacheRemoteConfigData, true).Forget();
}

void RemoteConfigHandler::BindRemoteConfigData() {
  cacheRemoteConfigData->IsRemoteConfigInitialized = true;
  blueprintConfig.currentBlueprintVersion = cacheRemoteConfigData->BlueprintVersion;
}

}  // namespace zorrel::boot
