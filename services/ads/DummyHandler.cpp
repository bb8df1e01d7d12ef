/*
 * Serves ads from placeholder screens without loading anything: a request just sets a flag and
 * raises the loaded event in the same call, and a show clears that flag, so the next show needs a
 * new request. The screens belong to a controller that may be missing, in which case banner calls
 * do nothing and shows are answered with false.
 */
#include "services/ads/DummyHandler.h"

#include <utility>

#include "platform/engine/Debug.h"
#include "services/ads/AdsManager.h"

namespace zorrel::services {

void DummyHandler::Init(std::shared_ptr<const AdsData> settings) {
  adsSettings = std::move(settings);
  // Set before the event is raised, so its listeners already find the module initialised.
  isInitialized = true;
  if (adsSettings != nullptr && adsSettings->systemLogs)
    engine::Debug::Log("[AdsManager]: Module Dummy has initialized!");
  AdsManager::RaiseModuleInitialized(moduleType);
}

void DummyHandler::ShowBanner() {
  if (AdsDummyController* dummy = controller.Get())
    dummy->ShowBanner();
}

void DummyHandler::HideBanner() {
  if (AdsDummyController* dummy = controller.Get())
    dummy->HideBanner();
}

void DummyHandler::RequestInterstitial() {
  interstitialLoaded = true;
  AdsManager::Raise(AdEvent::InterstitialLoaded);
}

void DummyHandler::ShowInterstitial(InterstitialCallback callback,
                                    const std::string& /*placement*/) {
  AdsDummyController* dummy = controller.Get();
  if (dummy == nullptr) {
    // This runs the facade's forwarder, which answers the caller at once and clears the pending
    // show.
    callback(false);  // no placeholder screen to show it on
    return;
  }
  interstitialLoaded = false;
  dummy->ShowInterstitial();
  AdsManager::Raise(AdEvent::InterstitialDisplayed);
}

void DummyHandler::RequestRewardedVideo() {
  rewardedLoaded = true;
  AdsManager::Raise(AdEvent::RewardedAdLoaded);
}

void DummyHandler::ShowRewardedVideo(RewardedVideoCallback /*callback*/,
                                     const std::string& /*placement*/) {
  AdsDummyController* dummy = controller.Get();
  if (dummy == nullptr) {
    AdsManager::ExecuteRewardVideoCallback(false);
    return;
  }
  rewardedLoaded = false;
  dummy->ShowRewardedVideo();
  // Marks the show as displayed before returning to the facade, which then starts no timer for an
  // ad that never appeared.
  AdsManager::OnRewardedVideoDisplayed();
  AdsManager::Raise(AdEvent::RewardedAdDisplayed);
}

}  // namespace zorrel::services
