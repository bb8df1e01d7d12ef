// The ad facade's state for a run and the helpers its two halves share (the set-up, consent,
// queue and events in AdsManager.cpp; the requests and shows in AdsShows.cpp). Only those two
// files include it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/async/Waits.h"
#include "platform/di/Context.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Event.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdvertisingHandler.h"

namespace zorrel::services::ads_detail {

// The facade's state for the run.
struct AdsManagerState {
  AdsManagerState();
  ~AdsManagerState() { waits.Cancel(); }

  std::shared_ptr<const AdsData> settings;
  bool isModuleInitialized = false;
  bool isFirstAdLoaded = false;
  int initAttemps = 0;
  bool loadOnStart = false;
  bool loaderStarted = false;
  std::string dummyCanvas;
  std::string gdprPanel;

  std::vector<std::unique_ptr<AdvertisingHandler>> advertisingModules;
  std::map<AdvertisingModules, AdvertisingHandler*> advertisingActiveModules;

  // The rewarded show in flight: its caller, and what its ad did so far.
  AdsManager::RewardedVideoCallback rewardedVideoCallback;
  CancellationToken rewardedCaller;
  bool waitingForRewardVideoCallback = false;
  bool rewardedOnScreen = false;
  bool rewardedDisplayed = false;  // the show's ad reached the screen (it may have closed since)
  std::uint64_t rewardedShow = 0;
  // The interstitial show in flight.
  AdsManager::InterstitialCallback interstitalCallback;

  std::mutex mainThreadMutex;
  std::vector<AdsManager::SimpleCallback> mainThreadEvents;
  std::size_t mainThreadEventsCount = 0;

  Event<AdvertisingModules> onModuleInitialized;
  std::array<Event<>, kAdEventCount> events;
  std::vector<AdsManager::IsAdsReadyCallback> extraInterstitialReadyConditions;
  std::vector<AdsManager::IsAdsReadyCallback> extraBannerReadyConditions;
  std::vector<Subscription> subscriptions;
  // Every wait the facade started ends with the run.
  CancellationSource waits;
};

AdsManagerState& State();

const char* Bool(bool value);

template <class T>
T* ProjectService() {
  di::ProjectContext* project = di::ProjectContext::TryCurrent();
  return project == nullptr ? nullptr : project->container().TryResolve<T>();
}

// Checks the connection, then runs `request`; without a connection the no-connection popup
// waits for its try-again button, which runs `retry`. A run without the check trusts the device.
void WithConnection(AdsManager::SimpleCallback request, AdsManager::SimpleCallback retry);

bool AllAnswerTrue(const std::vector<AdsManager::IsAdsReadyCallback>& conditions);

// Runs `work` after `seconds` on `clock`, unless the run ends first.
void StartWait(double seconds, async::DelayType clock, AdsManager::SimpleCallback work);

// Loses the pending rewarded show unless it was answered (or replaced) since `show` started;
// `untilDisplayed`: unless its ad reached the screen.
void LoseRewardedShowLater(double seconds, std::uint64_t show, bool untilDisplayed,
                           const char* why);

}  // namespace zorrel::services::ads_detail
