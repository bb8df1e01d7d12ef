// The ad-mediation service: it starts with an SDK key and a user id, loads, reports ready and
// shows interstitial and rewarded ads by ad unit, places banners, and reports every step (loaded,
// load failed, displayed, display failed, clicked, hidden, reward, revenue paid) as an event with
// the ad unit id and an ad or error description. Headless nothing is drawn: how the service
// answers (late or never, no fill, delays, failures, rewards, time-outs, revenue twice, events
// from a thread of its own) comes from SdkSettings::ads, and every call is recorded. Its log
// never writes the SDK key or the user id in clear.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Subscription.h"
#include "platform/reflect/Reflect.h"
#include "platform/sdk/StandIn.h"

namespace zorrel::sdk {

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* ToString(AdFormat format);

enum class BannerPosition { TopCenter, BottomCenter };
ZORREL_REFLECT_ENUM(BannerPosition, TopCenter, BottomCenter)

// The ad the service served, as its events describe it.
struct AdInfo {
  std::string adUnitId;
  std::string adFormat;  // "BANNER", "INTER", "REWARDED"
  std::string networkName;
  std::string placement;
  double revenue = 0;
};

struct ErrorInfo {
  int code = 0;
  std::string message;
};

struct BannerState {
  bool created = false;
  bool loaded = false;
  bool shown = false;
  bool destroyed = false;
  BannerPosition position = BannerPosition::BottomCenter;
  float width = 0;  // 0: the service's own size
  std::map<std::string, std::string> extraParameters;
  float backgroundColor[4] = {0, 0, 0, 1};
};

class AdMediationService final : public StandIn<AdMediationService> {
 public:
  using AdEvent = Event<const std::string&, const AdInfo&>;
  using ErrorEvent = Event<const std::string&, const ErrorInfo&>;

  AdMediationService();
  ~AdMediationService();

  void SetSdkKey(std::string key);
  void SetUserId(std::string userId);
  void SetCreativeDebuggerEnabled(bool enabled);
  // Starts the initialisation; OnSdkInitialized follows when (and if) the settings say.
  void InitializeSdk();
  bool IsInitialized() const { return initialized_; }
  void ShowMediationDebugger();
  void SetHasUserConsent(bool consent);
  bool HasUserConsent() const { return consent_; }

  void CreateBanner(const std::string& adUnitId, BannerPosition position);
  void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                               const std::string& value);
  void SetBannerWidth(const std::string& adUnitId, float width);
  void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  void DestroyBanner(const std::string& adUnitId);

  void LoadInterstitial(const std::string& adUnitId);
  bool IsInterstitialReady(const std::string& adUnitId) const;
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData);
  void LoadRewardedAd(const std::string& adUnitId);
  bool IsRewardedAdReady(const std::string& adUnitId) const;
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                      const std::string& customData);

  // Subscribe and unsubscribe on the main thread; with events on a thread of their own the
  // handlers run there.
  EventSink<> OnSdkInitialized() { return initializedEvent_.Sink(); }
  EventSink<const std::string&, const AdInfo&> OnAdLoaded(AdFormat f) {
    return EventsOf(f).loaded.Sink();
  }
  EventSink<const std::string&, const ErrorInfo&> OnAdLoadFailed(AdFormat f) {
    return EventsOf(f).loadFailed.Sink();
  }
  EventSink<const std::string&, const AdInfo&> OnAdDisplayed(AdFormat f) {
    return EventsOf(f).displayed.Sink();
  }
  EventSink<const std::string&, const ErrorInfo&> OnAdDisplayFailed(AdFormat f) {
    return EventsOf(f).displayFailed.Sink();
  }
  EventSink<const std::string&, const AdInfo&> OnAdClicked(AdFormat f) {
    return EventsOf(f).clicked.Sink();
  }
  EventSink<const std::string&, const AdInfo&> OnAdHidden(AdFormat f) {
    return EventsOf(f).hidden.Sink();
  }
  EventSink<const std::string&, const AdInfo&> OnAdReceivedReward() {
    return EventsOf(AdFormat::Rewarded).receivedReward.Sink();
  }
  EventSink<const std::string&, const AdInfo&> OnAdRevenuePaid(AdFormat f) {
    return EventsOf(f).revenuePaid.Sink();
  }

  // What a test or the host reads back.
  const BannerState* Banner(const std::string& adUnitId) const;
  bool CreativeDebuggerEnabled() const { return creativeDebugger_; }
  bool HasSdkKey() const { return !sdkKey_.empty(); }
  const std::string& UserId() const { return userId_; }
  // Set-up for tests: the ad loaded for the unit expires without an event; the service reports
  // a load failure, or a click, now (through its usual delivery).
  void ExpireAd(AdFormat format, const std::string& adUnitId);
  // The next ready check of the unit still answers true; the ad expires right after it.
  void ExpireAfterNextReadyCheck(AdFormat format, const std::string& adUnitId);
  void EmitReward(const std::string& adUnitId);
  void EmitLoadFailed(AdFormat format, const std::string& adUnitId, std::string message);
  void EmitClicked(AdFormat format, const std::string& adUnitId);
  // Completes an initialisation the settings held back.
  void InitialiseNow();

 private:
  friend class StandIn<AdMediationService>;
  struct FormatEvents {
    AdEvent loaded;
    ErrorEvent loadFailed;
    AdEvent displayed;
    ErrorEvent displayFailed;
    AdEvent clicked;
    AdEvent hidden;
    AdEvent receivedReward;
    AdEvent revenuePaid;
  };
  struct Scheduled {
    double at;
    std::uint64_t order;
    std::function<void()> work;  // runs on the main thread; delivers through Deliver
  };

  FormatEvents& EventsOf(AdFormat format) { return events_[static_cast<int>(format)]; }
  double Now();
  void After(double seconds, std::function<void()> work);
  void Tick();
  // Hands an event to its subscribers: at once, or on the service's own thread.
  void Deliver(std::function<void()> fire);
  // Returns once the service's thread has sent everything it was handed, so a run stays
  // deterministic though the events come from another thread.
  void AwaitDeliveries();
  void WorkerLoop();
  void Load(AdFormat format, const std::string& adUnitId);
  void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
  AdInfo Info(AdFormat format, const std::string& adUnitId, const std::string& placement) const;
  void Fire(AdEvent& event, const std::string& id, const AdInfo& info);
  void Fire(ErrorEvent& event, const std::string& id, const ErrorInfo& error);

  std::string sdkKey_;
  std::string userId_;
  bool creativeDebugger_ = false;
  bool initializing_ = false;
  bool initialized_ = false;
  bool consent_ = false;
  Event<> initializedEvent_;
  FormatEvents events_[3];
  bool IsReady(AdFormat format, const std::string& adUnitId) const;
  std::map<std::string, bool>& Ready(AdFormat format) {
    return format == AdFormat::Interstitial ? interstitialReady_ : rewardedReady_;
  }

  mutable std::map<std::string, bool> interstitialReady_;
  mutable std::map<std::string, bool> rewardedReady_;
  // Ad units whose ad expires after their next ready check, per format.
  mutable std::map<std::string, bool> expiring_[3];
  std::map<std::string, BannerState> banners_;
  std::vector<Scheduled> scheduled_;
  std::uint64_t nextOrder_ = 0;
  Subscription tick_;

  // The service's own thread, when the settings ask for one.
  std::mutex workMutex_;
  std::condition_variable workReady_;
  std::condition_variable workDone_;
  int undelivered_ = 0;
  std::deque<std::function<void()>> work_;
  bool stopping_ = false;
  std::thread worker_;
  std::mutex fireMutex_;  // one event at a time, whichever thread delivers it
};

}  // namespace zorrel::sdk
