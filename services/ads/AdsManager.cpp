#include "services/ads/AdsManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "services/ads/AdsData.h"
#include "services/ads/AdsManagerInitModule.h"

namespace zorrel::services {

namespace {

// The facade's state for the run.
struct AdsManagerState {
  std::shared_ptr<const AdsData> settings;
  bool isModuleInitialized = false;
  bool isFirstAdLoaded = false;
  int initAttemps = 0;
  bool loadOnStart = false;
};

AdsManagerState& State() {
  return engine::Host::Current().Get<AdsManagerState>();
}

}  // namespace

void AdsManager::Init(const AdsManagerInitModule& adsManagerInitModule, bool loadOnStart) {
  AdsManagerState& state = State();
  if (state.isModuleInitialized) {
    engine::Debug::LogWarning("[AdsManager]: Module already exists!");
    return;
  }
  state.isFirstAdLoaded = false;
  state.isModuleInitialized = true;
  state.initAttemps = 0;
  state.loadOnStart = loadOnStart;
  state.settings = adsManagerInitModule.settings;
  if (state.settings == nullptr) {
    engine::Debug::LogError("[AdsManager]: Settings don't exist!");
    return;
  }
  // The ad sources, the consent step and the first-ads loader start here once they exist.
}

const AdsData* AdsManager::Settings() {
  return State().settings.get();
}

bool AdsManager::IsModuleInitialized() {
  return State().isModuleInitialized;
}

}  // namespace zorrel::services
