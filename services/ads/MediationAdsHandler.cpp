/*
 * Serves ads through the mediation service and turns its events into answers for the facade. Init
 * starts the service, and OnInitialized subscribes to the ad events and opens the module for
 * requests. Loads and shows return no result: the outcome comes later as an event, is moved to the
 * main thread, and there settles the pending show, raises the facade's event or asks for the next
 * ad. Failed loads are repeated after a growing wait.
 */
#include "services/ads/MediationAdsHandler.h"

#include <utility>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/SystemInfo.h"
#include "platform/sdk/AdMediationService.h"
#include "services/ads/AdsManager.h"
#include "services/ads/MediationPrivacyLoadingTask.h"

namespace zorrel::services {

namespace {
using sdk::AdFormat;
}

// The privacy task is made with the module, so that Init can queue it and OnInitialized can
// complete the same object.
MediationAdsHandler::MediationAdsHandler()
    : AdvertisingHandler(AdvertisingModules::Mediation),
      privacyLoadingTask(std::make_shared<MediationPrivacyLoadingTask>()) {}

MediationAdsHandler::~MediationAdsHandler() = default;

sdk::AdMediationService& MediationAdsHandler::Service() {
  return sdk::AdMediationService::Current();
}

// Stays silent until Init has stored the settings, since they decide whether logs are wanted.
void MediationAdsHandler::Log(const std::string& message) const {
  if (adsSettings != nullptr && adsSettings->systemLogs)
    engine::Debug::Log(fmt::format("[AdsManager]: [{0}] {1}", ToString(moduleType), message));
}

void MediationAdsHandler::Init(std::shared_ptr<const AdsData> settings) {
  if (isStarting || isInitialized) {
    // Consent starts every module and then the consent step starts them again.
    Log("Already starting; the second start is ignored");
    return;
  }
  // Returns before isStarting is set, so a later call with settings can still start the module.
  if (settings == nullptr)
    return;
  isStarting = true;
  // Queued before the service starts, because OnInitialized completes this task when the service
  // reports back.
  AdsManager::AddLoadingTask(privacyLoadingTask);
  adsSettings = std::move(settings);
  Log("Mediation service is trying to initialize");
  sdk::AdMediationService& service = Service();
  // Subscribed before InitializeSdk, so that an early report is not missed. The reaction is queued
  // for the main thread, as the report may come from another one.
  subscriptions.push_back(service.OnSdkInitialized().Subscribe(
      [this] { AdsManager::CallEventInMainThread([this] { OnInitialized(); }); }));
  service.SetSdkKey(Ids().SdkKey());
  service.SetUserId(engine::SystemInfo::deviceUniqueIdentifier());
  if (Ids().CreativeDebugger())
    service.SetCreativeDebuggerEnabled(true);
  service.InitializeSdk();
}

void MediationAdsHandler::OnInitialized() {
  // A repeated report must not subscribe to the ad events again, or each event would be handled
  // twice.
  if (isInitialized)
    return;
  privacyLoadingTask->Complete();
  SubscribeEvents();
  if (Ids().MediationDebugger())
    Service().ShowMediationDebugger();
  isStarting = false;
  // Set before the module is announced: listeners may request ads at once, and the request methods
  // ignore calls while this is false.
  isInitialized = true;
  AdsManager::RaiseModuleInitialized(moduleType);
  Log("Mediation service is initialized");
}

// Connects the service's events to the facade, format by format. Banner events are wanted only
// when a banner module is configured.
void MediationAdsHandler::SubscribeEvents() {
  sdk::AdMediationService& service = Service();
  // Each reaction runs on the main thread: the service may call from a thread of its own.
  auto onMain = [](auto work) {
    // The description is copied into the queued work, because the service's reference need not
    // outlive the event call. The ad unit id is dropped, as the subscription already fixes the
    // format.
    return [work](const std::string& /*adUnitId*/, const auto& description) {
      AdsManager::CallEventInMainThread([work, description] { work(description); });
    };
  };
  auto& subs = subscriptions;
  if (adsSettings->bannerType != AdvertisingModules::Disable) {
    subs.push_back(
        service.OnAdLoaded(AdFormat::Banner).Subscribe(onMain([this](const sdk::AdInfo&) {
          // CreateAdBanner only creates the banner; it is here, once an ad has loaded, that it is
          // put on screen.
          isBannerReady = true;
          Service().ShowBanner(Ids().BannerAdId().Id());
          Log("Banner Ad Loaded");
          AdsManager::Raise(AdEvent::BannerAdLoaded);
        })));
    subs.push_back(
        service.OnAdLoadFailed(AdFormat::Banner).Subscribe(onMain([this](const sdk::ErrorInfo& e) {
          Log("Banner Ad Load Failed. " + e.message);
          AdsManager::Raise(AdEvent::BannerAdLoadFailed);
        })));
    subs.push_back(
        service.OnAdClicked(AdFormat::Banner).Subscribe(onMain([this](const sdk::AdInfo&) {
          Log("Banner Ad Clicked");
          AdsManager::Raise(AdEvent::BannerAdClicked);
        })));
  }

  subs.push_back(
      service.OnAdLoaded(AdFormat::Interstitial).Subscribe(onMain([this](const sdk::AdInfo&) {
        Log("Interstitial ad ready.");
        AdsManager::Raise(AdEvent::InterstitialLoaded);
        // A successful load ends the run of failures, so the next failure starts again from the
        // shortest wait.
        retryInterstitialAttempt = 0;
      })));
  subs.push_back(service.OnAdLoadFailed(AdFormat::Interstitial)
                     .Subscribe(onMain([this](const sdk::ErrorInfo& e) {
                       Log(fmt::format("Interstitial ad failed to load. {0}", e.message));
                       AdsManager::Raise(AdEvent::InterstitialLoadFailed);
                       // Counted before the delay is computed: the first failure waits 2 seconds,
                       // the second 4, up to the cap in RetryDelay.
                       ++retryInterstitialAttempt;
                       AdsManager::RequestInterstitialAfter(
                           AdsManager::RetryDelay(retryInterstitialAttempt));
                     })));
  subs.push_back(
      service.OnAdDisplayed(AdFormat::Interstitial).Subscribe(onMain([this](const sdk::AdInfo&) {
        Log("Interstitial Ad Displayed");
        AdsManager::Raise(AdEvent::InterstitialDisplayed);
      })));
  subs.push_back(service.OnAdDisplayFailed(AdFormat::Interstitial)
                     .Subscribe(onMain([this](const sdk::ErrorInfo& e) {
                       Log("Interstitial Ad Failed to Display. " + e.message);
                       // The pending caller learns that nothing was shown, and a replacement is
                       // requested without a wait.
                       AdsManager::ExecuteInterstitialCallback(false);
                       AdsManager::RequestInterstitial();
                     })));
  subs.push_back(
      service.OnAdClicked(AdFormat::Interstitial).Subscribe(onMain([this](const sdk::AdInfo&) {
        Log("Interstitial Ad Clicked");
        AdsManager::Raise(AdEvent::InterstitialClicked);
      })));
  subs.push_back(
      service.OnAdHidden(AdFormat::Interstitial).Subscribe(onMain([this](const sdk::AdInfo&) {
        Log("Interstitial Ad Hidden");
        AdsManager::Raise(AdEvent::InterstitialHidden);
        // The caller gets true when the ad closes, not when it appears, so the game carries on
        // once the screen is free again.
        AdsManager::ExecuteInterstitialCallback(true);
        AdsManager::RequestInterstitial();
      })));

  subs.push_back(
      service.OnAdLoaded(AdFormat::Rewarded).Subscribe(onMain([this](const sdk::AdInfo&) {
        Log("Rewarded Ad Loaded");
        AdsManager::Raise(AdEvent::RewardedAdLoaded);
        retryRewardedAttempt = 0;
      })));
  subs.push_back(
      service.OnAdLoadFailed(AdFormat::Rewarded).Subscribe(onMain([this](const sdk::ErrorInfo& e) {
        // Settles a show that is waiting with no ad displayed yet; once its ad has been displayed,
        // the facade ignores this failure and waits for the close or the reward.
        AdsManager::OnRewardedVideoLoadFailed();
        Log("Rewarded Ad Failed to Load. " + e.message);
        AdsManager::Raise(AdEvent::RewardedAdLoadFailed);
        RetryRewarded();
      })));
  subs.push_back(
      service.OnAdDisplayed(AdFormat::Rewarded).Subscribe(onMain([this](const sdk::AdInfo&) {
        AdsManager::OnRewardedVideoDisplayed();
        Log("Rewarded Ad Displayed");
        AdsManager::Raise(AdEvent::RewardedAdDisplayed);
      })));
  subs.push_back(service.OnAdDisplayFailed(AdFormat::Rewarded)
                     .Subscribe(onMain([this](const sdk::ErrorInfo& e) {
                       // The caller is answered before the retry is scheduled. The failure counts
                       // as an attempt, just like a failed load, and lengthens the next wait.
                       AdsManager::ExecuteRewardVideoCallback(false);
                       Log("Rewarded Ad Failed to Display. " + e.message);
                       RetryRewarded();
                       // The facade has no display-failed event.
                       AdsManager::Raise(AdEvent::RewardedAdLoadFailed);
                     })));
  subs.push_back(
      service.OnAdClicked(AdFormat::Rewarded).Subscribe(onMain([this](const sdk::AdInfo&) {
        Log("Rewarded Ad Clicked");
        AdsManager::Raise(AdEvent::RewardedAdClicked);
      })));
  subs.push_back(
      service.OnAdHidden(AdFormat::Rewarded).Subscribe(onMain([this](const sdk::AdInfo&) {
        // Leaves the show open for a short time, since the reward event may come after this one.
        AdsManager::OnRewardedVideoHidden();
        Log("Rewarded Ad Hidden");
        AdsManager::Raise(AdEvent::RewardedAdHidden);
        AdsManager::RequestRewardBasedVideo();
      })));
  subs.push_back(service.OnAdReceivedReward().Subscribe(onMain([this](const sdk::AdInfo&) {
    // Pays the pending show, whether the reward comes before the close or shortly after it. If it
    // comes first, the close finds no waiting show and starts no timer.
    AdsManager::ExecuteRewardVideoCallback(true);
    Log("Rewarded Ad Received Reward");
    AdsManager::Raise(AdEvent::RewardedAdReceivedReward);
    AdsManager::RequestRewardBasedVideo();
  })));
}

// Shared by failed loads and failed displays, so both raise the same counter; a successful load
// resets it.
void MediationAdsHandler::RetryRewarded() {
  ++retryRewardedAttempt;
  AdsManager::RequestRewardBasedVideoAfter(AdsManager::RetryDelay(retryRewardedAttempt));
}

// Does not wait for the service to be initialised, so consent can be passed on before it starts.
void MediationAdsHandler::SetGDPR(bool state) {
  Service().SetHasUserConsent(state);
}

// The first call creates the banner, which appears when its ad loads; later calls show the
// existing one again. Calls before initialisation are ignored.
void MediationAdsHandler::ShowBanner() {
  if (!isInitialized)
    return;
  const std::string& id = Ids().BannerAdId().Id();
  if (isBannerCreated) {
    Service().ShowBanner(id);
    return;
  }
  CreateAdBanner(id, FIXED_BANNER_WIDTH);
}

void MediationAdsHandler::CreateAdBanner(const std::string& id, float bannerWidth) {
  sdk::AdMediationService& service = Service();
  isBannerCreated = true;
  service.CreateBanner(id, Ids().BannerPosition());
  // A fixed-size banner needs both steps: the adaptive mode is switched off and the width given by
  // the caller is set.
  if (!Ids().IsAdaptiveBanner()) {
    service.SetBannerExtraParameter(id, "adaptive_banner", "false");
    service.SetBannerWidth(id, bannerWidth);
  }
  service.SetBannerBackgroundColor(id, 1, 1, 1, 0);
}

void MediationAdsHandler::HideBanner() {
  // The settings arrive with Init, and a banner is created only after that, so without them there
  // is nothing to hide.
  if (adsSettings != nullptr)
    Service().HideBanner(Ids().BannerAdId().Id());
}

void MediationAdsHandler::DestroyBanner() {
  if (adsSettings == nullptr)
    return;
  Service().DestroyBanner(Ids().BannerAdId().Id());
  // Clearing this flag makes the next ShowBanner create a new banner instead of showing the
  // destroyed one.
  isBannerCreated = false;
  isBannerReady = false;
}

void MediationAdsHandler::RequestInterstitial() {
  // Requests before initialisation are dropped, not remembered; the facade's first-ads loader
  // waits until the module is ready.
  if (isInitialized && !IsInterstitialLoaded())
    Service().LoadInterstitial(Ids().InterstitialAdId().Id());
}

// The callback is used only for the refusal before initialisation. Once the ad is handed to the
// service, the answer comes from the hidden or display-failed event.
void MediationAdsHandler::ShowInterstitial(InterstitialCallback callback,
                                           const std::string& placement) {
  if (!isInitialized) {
    if (callback)
      callback(false);
    return;
  }
  if (!IsInterstitialLoaded()) {
    // The ad expired since the facade's check: nothing is shown.
    AdsManager::ExecuteInterstitialCallback(false);
    return;
  }
  Service().ShowInterstitial(Ids().InterstitialAdId().Id(), placement, "");
}

// Asks the service each time instead of keeping a flag, so an ad that has expired no longer counts
// as loaded.
bool MediationAdsHandler::IsInterstitialLoaded() {
  return adsSettings != nullptr && Service().IsInterstitialReady(Ids().InterstitialAdId().Id());
}

// There is no check for a loaded ad here, unlike the interstitial request; the facade makes that
// check before it calls.
void MediationAdsHandler::RequestRewardedVideo() {
  if (isInitialized)
    Service().LoadRewardedAd(Ids().RewardedAdId().Id());
}

// The callback is unused because the facade keeps its own copy; the result reaches the caller
// through ExecuteRewardVideoCallback.
void MediationAdsHandler::ShowRewardedVideo(RewardedVideoCallback /*callback*/,
                                            const std::string& placement) {
  if (!isInitialized || !IsRewardedVideoLoaded()) {
    // The ad expired since the facade's check: the show gets its answer now.
    AdsManager::ExecuteRewardVideoCallback(false);
    return;
  }
  Service().ShowRewardedAd(Ids().RewardedAdId().Id(), placement, "");
}

bool MediationAdsHandler::IsRewardedVideoLoaded() {
  return adsSettings != nullptr && Service().IsRewardedAdReady(Ids().RewardedAdId().Id());
}

}  // namespace zorrel::services
