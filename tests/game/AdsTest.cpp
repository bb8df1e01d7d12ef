// The ads of the booted game: the loading screen waits for the ad-mediation service, then the
// first rewarded video and interstitial are asked for and the banner is shown, and the SDK key
// of the settings shows in no log.
#include <gtest/gtest.h>

#include <string>

#include "boot/startup/GameLoading.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/sdk/AdMediationService.h"
#include "platform/sdk/SdkSettings.h"
#include "services/ads/AdsData.h"
#include "services/ads/AdsManager.h"
#include "tests/game/GameFixture.h"

namespace zorrel::game_test {
namespace {

class GameAds : public GameFixture {};

TEST_F(GameAds, TheLoadingScreenWaitsForTheAdServiceThenTheFirstAdsAreAskedFor) {
  engine::LogCapture log;
  // Longer than the loading screen's own two seconds.
  host().Get<sdk::SdkSettings>().ads.initialiseAfter = 4;
  double finishedAt = -1;
  const Subscription finished = boot::GameLoading::OnLoadingFinished().Subscribe(
      [&finishedAt] { finishedAt = engine::Time::unscaledTimeAsDouble(); });
  Boot();
  if (HasFatalFailure())
    return;
  sdk::AdMediationService& service = sdk::AdMediationService::Of(host());
  EXPECT_GE(finishedAt, 4.0);
  EXPECT_TRUE(service.IsInitialized());

  StepSeconds(5);
  const services::AdsData* settings = services::AdsManager::Settings();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(services::AdsManager::IsFirstAdLoaded());
  EXPECT_EQ(service.Log().Count("LoadRewardedAd"), 1);
  EXPECT_EQ(service.Log().Count("LoadInterstitial"), 1);
  EXPECT_TRUE(services::AdsManager::IsRewardBasedVideoLoaded());
  EXPECT_TRUE(services::AdsManager::IsInterstitialLoaded());
  const sdk::BannerState* banner = service.Banner(settings->mediationContainer.BannerAdId().Id());
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->width, 320);
  EXPECT_TRUE(banner->shown);

  const std::string& key = settings->mediationContainer.SdkKey();
  ASSERT_FALSE(key.empty());
  for (const auto& line : service.Log().Lines())
    EXPECT_EQ(line.dump().find(key), std::string::npos) << line.dump();
  for (const auto& entry : log.Entries())
    EXPECT_EQ(entry.message.find(key), std::string::npos) << entry.message;
}

}  // namespace
}  // namespace zorrel::game_test
