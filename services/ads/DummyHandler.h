// The test module: it serves every format from the placeholder screens, at once and always
// loaded once asked for. It pays a rewarded video only on the get-reward button.
#pragma once

#include "platform/engine/Ref.h"
#include "services/ads/AdsDummyController.h"
#include "services/ads/AdvertisingHandler.h"

namespace zorrel::services {

class DummyHandler final : public AdvertisingHandler {
 public:
  DummyHandler() : AdvertisingHandler(AdvertisingModules::Dummy) {}

  void SetController(AdsDummyController* controller) {
    this->controller = engine::Ref<AdsDummyController>(controller);
  }

  void Init(std::shared_ptr<const AdsData> adsSettings) override;
  void SetGDPR(bool /*state*/) override {}
  void ShowBanner() override;
  void HideBanner() override;
  void DestroyBanner() override { HideBanner(); }
  void RequestInterstitial() override;
  void ShowInterstitial(InterstitialCallback callback, const std::string& placement) override;
  bool IsInterstitialLoaded() override { return interstitialLoaded; }
  void RequestRewardedVideo() override;
  void ShowRewardedVideo(RewardedVideoCallback callback, const std::string& placement) override;
  bool IsRewardedVideoLoaded() override { return rewardedLoaded; }

 private:
  engine::Ref<AdsDummyController> controller;
  bool interstitialLoaded = false;
  bool rewardedLoaded = false;
};

}  // namespace zorrel::services
