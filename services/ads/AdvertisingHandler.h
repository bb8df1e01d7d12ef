// One ad source behind the ad facade: the test module with its placeholder screens, or the
// mediation module over the ad-mediation service. The facade picks one per format from the
// settings and calls these operations; the module answers the facade's pending shows.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/ads/AdsData.h"

namespace zorrel::services {

class AdvertisingHandler {
 public:
  using RewardedVideoCallback = std::function<void(bool hasReward)>;
  using InterstitialCallback = std::function<void(bool isDisplayed)>;

  explicit AdvertisingHandler(AdvertisingModules moduleType) : moduleType(moduleType) {}
  virtual ~AdvertisingHandler() = default;
  AdvertisingHandler(const AdvertisingHandler&) = delete;
  AdvertisingHandler& operator=(const AdvertisingHandler&) = delete;

  AdvertisingModules ModuleType() const { return moduleType; }
  bool IsInitialized() const { return isInitialized; }

  virtual void Init(std::shared_ptr<const AdsData> adsSettings) = 0;
  virtual void SetGDPR(bool state) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void RequestInterstitial() = 0;
  virtual void ShowInterstitial(InterstitialCallback callback, const std::string& placement) = 0;
  virtual bool IsInterstitialLoaded() = 0;
  virtual void RequestRewardedVideo() = 0;
  virtual void ShowRewardedVideo(RewardedVideoCallback callback, const std::string& placement) = 0;
  virtual bool IsRewardedVideoLoaded() = 0;

 protected:
  AdvertisingModules moduleType;
  std::shared_ptr<const AdsData> adsSettings;
  bool isInitialized = false;
};

}  // namespace zorrel::services
