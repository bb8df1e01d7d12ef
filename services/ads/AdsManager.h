// The one ad facade of a run: every ad offer of the game (rewarded videos behind buttons and
// popups, paced interstitials, the banner) goes through it. It holds the project's ad settings,
// picks per format the ad source the settings name, keeps the one rewarded and the one
// interstitial show in flight, raises the ad events the game listens to, and owns the queue that
// moves every answer of an ad source onto the main thread. Start-up initialises it once, from the
// ads init module; its state, events and queue belong to the current Host.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Cancellation.h"
#include "platform/engine/Event.h"
#include "services/ads/AdvertisingHandler.h"

namespace zorrel::core {
class IInitialiser;
class LoadingTask;
}  // namespace zorrel::core

namespace zorrel::services {

class AdsManagerInitModule;

// The facade's events without arguments, each raised on the main thread.
enum class AdEvent {
  BannerAdLoaded,
  BannerAdLoadFailed,
  BannerAdClicked,
  InterstitialLoaded,
  InterstitialLoadFailed,
  InterstitialDisplayed,
  InterstitialClicked,
  InterstitialHidden,
  RewardedAdLoaded,
  RewardedAdLoadFailed,
  RewardedAdDisplayed,
  RewardedAdClicked,
  RewardedAdHidden,
  RewardedAdReceivedReward,
};
inline constexpr int kAdEventCount = 14;

class AdsManager {
 public:
  using SimpleCallback = std::function<void()>;
  using RewardedVideoCallback = AdvertisingHandler::RewardedVideoCallback;
  using InterstitialCallback = AdvertisingHandler::InterstitialCallback;
  using IsAdsReadyCallback = std::function<bool()>;

  static constexpr int INIT_ATTEMPTS_AMOUNT = 30;
  // Preference key of the player's consent answer.
  static constexpr const char* GDPR_PREF_NAME = "GDPR_STATE";
  // Seconds of real time a hidden rewarded ad waits for its reward before the show is lost, and
  // a show waits for the service to display or fail it.
  static constexpr double REWARD_AFTER_HIDDEN_SECONDS = 1;
  static constexpr double SHOW_ANSWER_SECONDS = 15;
  // The load back-off doubles up to 2^6 = 64 seconds.
  static constexpr int MAX_RETRY_EXPONENT = 6;

  // Start-up: takes the module's settings and templates, activates the modules the settings
  // name, and starts them (after the consent step when that is on). Runs once per run; a second
  // call only warns. Without settings it logs an error and no module becomes active.
  static void Init(const AdsManagerInitModule& adsManagerInitModule,
                   core::IInitialiser& initialiser, bool loadOnStart);

  // The project's ad settings, or null before Init or without settings.
  static const AdsData* Settings();
  static bool IsModuleInitialized();

  // Shows a rewarded video of the rewarded module. `callback` is answered exactly once, on the
  // main thread: true only after a loaded ad was shown and its reward arrived. An answer to a
  // caller whose `callerLifetime` is cancelled is dropped.
  static void ShowRewardBasedVideo(RewardedVideoCallback callback, const std::string& placement,
                                   bool showErrorMessage, CancellationToken callerLifetime = {});
  static bool IsRewardBasedVideoLoaded();
  // Checks the connection, then loads a rewarded video unless one is loaded.
  static void RequestRewardBasedVideo();
  static void RequestRewardBasedVideo(AdvertisingModules module);

  // Shows an interstitial when one is loaded; `callback` is answered once: true when the ad was
  // closed, false when nothing was shown.
  static void ShowInterstitial(InterstitialCallback callback, const std::string& placement);
  static bool IsInterstitialLoaded();
  static void RequestInterstitial();
  static void RequestInterstitial(AdvertisingModules module);

  static void ShowBanner();
  static void HideBanner();
  static void DestroyBanner();

  // Stores the consent answer and hands it to the modules (starting those not started yet).
  static void SetGDPR(bool state);
  static bool GetGDPRState();
  static bool IsGDPRStateExist();

  static bool IsModuleEnabled(AdvertisingModules module);
  static bool IsModuleActive(AdvertisingModules module);
  static bool IsModuleInititalized(AdvertisingModules module);
  static AdvertisingHandler* GetModule(AdvertisingModules module);

  // From any thread: runs `callback` on the main thread in the next drain (the same drain when
  // posted by a drained callback). First in, first out.
  static void CallEventInMainThread(SimpleCallback callback);
  // Runs the queued callbacks; once a frame, by the drain component.
  static void DrainMainThreadEvents();

  // Module-facing: the answers to the pending shows, queued for the main thread.
  static void ExecuteInterstitialCallback(bool result);
  static void ExecuteRewardVideoCallback(bool result);
  // Module-facing: what the ad of the pending rewarded show did.
  static void OnRewardedVideoDisplayed();
  static void OnRewardedVideoHidden();
  static void OnRewardedVideoLoadFailed();
  // Module-facing: loads again after `seconds` of unscaled time (a retry after a failure).
  static void RequestInterstitialAfter(double seconds);
  static void RequestRewardBasedVideoAfter(double seconds);
  // The wait before retry number `attempt`: 2^min(attempt, 6) seconds.
  static double RetryDelay(int attempt);
  // Module-facing: raises a facade event (only when somebody listens).
  static void Raise(AdEvent event);
  static void RaiseModuleInitialized(AdvertisingModules module);

  static void ShowErrorMessage(const std::string& message);
  // Module-facing: holds the loading screen until `task` completes (when the run has a loading
  // sequence).
  static void AddLoadingTask(std::shared_ptr<core::LoadingTask> task);

  static EventSink<AdvertisingModules> OnAdsModuleInitializedEvent();
  static EventSink<> On(AdEvent event);
  static EventSink<> OnBannerAdLoadedEvent() { return On(AdEvent::BannerAdLoaded); }
  static EventSink<> OnBannerAdLoadFailedEvent() { return On(AdEvent::BannerAdLoadFailed); }
  static EventSink<> OnBannerAdClickedEvent() { return On(AdEvent::BannerAdClicked); }
  static EventSink<> OnInterstitialLoadedEvent() { return On(AdEvent::InterstitialLoaded); }
  static EventSink<> OnInterstitialLoadFailedEvent() { return On(AdEvent::InterstitialLoadFailed); }
  static EventSink<> OnInterstitialDisplayedEvent() { return On(AdEvent::InterstitialDisplayed); }
  static EventSink<> OnInterstitialClickedEvent() { return On(AdEvent::InterstitialClicked); }
  static EventSink<> OnInterstitialHiddenEvent() { return On(AdEvent::InterstitialHidden); }
  static EventSink<> OnRewardedAdLoadedEvent() { return On(AdEvent::RewardedAdLoaded); }
  static EventSink<> OnRewardedAdLoadFailedEvent() { return On(AdEvent::RewardedAdLoadFailed); }
  static EventSink<> OnRewardedAdDisplayedEvent() { return On(AdEvent::RewardedAdDisplayed); }
  static EventSink<> OnRewardedAdClickedEvent() { return On(AdEvent::RewardedAdClicked); }
  static EventSink<> OnRewardedAdHiddenEvent() { return On(AdEvent::RewardedAdHidden); }
  static EventSink<> OnRewardedAdReceivedRewardEvent() {
    return On(AdEvent::RewardedAdReceivedReward);
  }
  // Vetoes of a show: every member is asked, in order, until one answers false.
  static std::vector<IsAdsReadyCallback>& ExtraInterstitialReadyConditions();
  static std::vector<IsAdsReadyCallback>& ExtraBannerReadyConditions();

  // The first-ads loader: requests the first ads once the modules are up (at most once a run).
  static void TryToLoadFirstAds();
  static bool LoadFirstAds();
  static bool IsFirstAdLoaded();

 private:
  static void InitModules();
  static void InitModule(AdvertisingModules module);
  static void InitDummy(core::IInitialiser& initialiser);
  static void AnswerInterstitialNow(bool result);
  static void Log(const std::string& message);
};

}  // namespace zorrel::services
