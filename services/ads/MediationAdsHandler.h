// The ad module of the ad-mediation service: it starts the service with the settings' SDK key
// and the device's app-scoped identifier, shows banners, interstitials and rewarded videos of the
// settings' ad units, moves every event of the service onto the main thread through the facade's
// queue, answers the facade's pending shows, and loads again after every close, reward and
// failure, waiting 2, 4, 8 ... up to 64 seconds after consecutive load failures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Subscription.h"
#include "services/ads/AdvertisingHandler.h"

namespace zorrel::sdk {
class AdMediationService;
}

namespace zorrel::services {

class MediationPrivacyLoadingTask;

class MediationAdsHandler final : public AdvertisingHandler {
 public:
  static constexpr float FIXED_BANNER_WIDTH = 320;

  MediationAdsHandler();
  ~MediationAdsHandler() override;

  // Starts the service once; a second call while the first start is pending is ignored.
  void Init(std::shared_ptr<const AdsData> adsSettings) override;
  void SetGDPR(bool state) override;
  void ShowBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;
  void RequestInterstitial() override;
  void ShowInterstitial(InterstitialCallback callback, const std::string& placement) override;
  bool IsInterstitialLoaded() override;
  void RequestRewardedVideo() override;
  void ShowRewardedVideo(RewardedVideoCallback callback, const std::string& placement) override;
  bool IsRewardedVideoLoaded() override;

  bool IsBannerReady() const { return isBannerReady; }
  int RetryInterstitialAttempt() const { return retryInterstitialAttempt; }
  int RetryRewardedAttempt() const { return retryRewardedAttempt; }
  const std::shared_ptr<MediationPrivacyLoadingTask>& PrivacyLoadingTask() const {
    return privacyLoadingTask;
  }

 private:
  sdk::AdMediationService& Service();
  const MediationAdsContainer& Ids() const { return adsSettings->mediationContainer; }
  void CreateAdBanner(const std::string& id, float bannerWidth);
  void OnInitialized();
  void SubscribeEvents();
  void RetryRewarded();
  void Log(const std::string& message) const;

  std::shared_ptr<MediationPrivacyLoadingTask> privacyLoadingTask;
  bool isStarting = false;
  bool isBannerCreated = false;
  bool isBannerReady = false;
  int retryInterstitialAttempt = 0;
  int retryRewardedAttempt = 0;
  std::vector<Subscription> subscriptions;
};

}  // namespace zorrel::services
