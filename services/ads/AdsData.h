// The project's ad settings: which ad source serves each format, the ids each source needs, the
// pacing of interstitials and the consent prompt. Authored with the project (the ads init module
// of the loading scene) and handed to the ad facade at start-up.
#pragma once

#include <string>

#include "platform/reflect/Reflect.h"
#include "platform/sdk/AdMediationService.h"
#include "services/ads/UIRewardVideoPlacementSetting.h"

namespace zorrel::services {

// The ad source of a format. Printed by name into log and error texts.
enum class AdvertisingModules {
  Disable = 0,
  Dummy = 1,
  DirectNetwork = 2,
  EngineNetworkLegacy = 3,
  SecondaryMediation = 4,
  Mediation = 5,
};
ZORREL_REFLECT_ENUM(AdvertisingModules, Disable, Dummy, DirectNetwork, EngineNetworkLegacy,
                    SecondaryMediation, Mediation)
const char* ToString(AdvertisingModules module);

// An id that differs per phone platform; the game runs on Android, so `Id` is the Android one.
struct CrossPlatformId {
  CrossPlatformId() = default;
  CrossPlatformId(std::string iosId, std::string androidId)
      : iosId(std::move(iosId)), androidId(std::move(androidId)) {}
  const std::string& IosId() const { return iosId; }
  const std::string& AndroidId() const { return androidId; }
  const std::string& Id() const { return androidId; }
  const std::string& ToString() const { return Id(); }

  std::string iosId;
  std::string androidId;
};
ZORREL_REFLECT(CrossPlatformId, iosId, androidId)

// The ids of an ad network this game has no module for; kept with the settings, never read.
struct NetworkIdsContainer {
  std::string appId;
  std::string bannerId;
  std::string interstitialId;
  std::string rewardedVideoId;
};
ZORREL_REFLECT(NetworkIdsContainer, appId, bannerId, interstitialId, rewardedVideoId)

// The settings of a second mediation network; no module reads them.
struct SecondaryAdsContainer {
  const std::string& AndroidAppID() const { return androidAppID; }
  const std::string& IOSAppID() const { return iOSAppID; }
  const std::string& BannerSize() const { return bannerSize; }
  const std::string& DefaultInterstitialId() const { return defaultInterstitialId; }
  const std::string& DefaultRewardedId() const { return defaultRewardedId; }
  bool EnableTestSuite() const { return enableTestSuite; }

  std::string androidAppID = "ca-app-pub-0000000000000000~0000000000";
  std::string iOSAppID = "ca-app-pub-0000000000000000~0000000000";
  std::string bannerSize = "Banner";
  std::string defaultInterstitialId = "DefaultInterstitial";
  std::string defaultRewardedId = "DefaultRewardedVideo";
  bool enableTestSuite = false;
};
ZORREL_REFLECT(SecondaryAdsContainer, androidAppID, iOSAppID, bannerSize, defaultInterstitialId,
               defaultRewardedId, enableTestSuite)

// What the mediation module gives the ad-mediation service.
struct MediationAdsContainer {
  const std::string& SdkKey() const { return sdkKey; }
  const CrossPlatformId& BannerAdId() const { return bannerAdId; }
  const CrossPlatformId& InterstitialAdId() const { return interstitialAdId; }
  const CrossPlatformId& RewardedAdId() const { return rewardedAdId; }
  sdk::BannerPosition BannerPosition() const { return bannerPosition; }
  bool IsAdaptiveBanner() const { return isAdaptiveBanner; }
  bool AgeRestrictMode() const { return ageRestrictMode; }
  bool MediationDebugger() const { return mediationDebugger; }
  bool CreativeDebugger() const { return creativeDebugger; }

  std::string sdkKey;
  CrossPlatformId bannerAdId;
  CrossPlatformId interstitialAdId;
  CrossPlatformId rewardedAdId;
  sdk::BannerPosition bannerPosition = sdk::BannerPosition::BottomCenter;
  bool isAdaptiveBanner = false;
  bool ageRestrictMode = false;
  bool mediationDebugger = false;
  bool creativeDebugger = false;
};
ZORREL_REFLECT(MediationAdsContainer, sdkKey, bannerAdId, interstitialAdId, rewardedAdId,
               bannerPosition, isAdaptiveBanner, ageRestrictMode, mediationDebugger,
               creativeDebugger)

enum class DummyBannerPosition { Top, Bottom };
ZORREL_REFLECT_ENUM(DummyBannerPosition, Top, Bottom)

// The test module's placeholder screens.
struct DummyContainer {
  DummyBannerPosition bannerPosition = DummyBannerPosition::Bottom;
  bool usingDummyToTestAdsOnEditor = false;
};
ZORREL_REFLECT(DummyContainer, bannerPosition, usingDummyToTestAdsOnEditor)

class AdsData {
 public:
  AdvertisingModules bannerType = AdvertisingModules::Dummy;
  AdvertisingModules interstitialType = AdvertisingModules::Dummy;
  AdvertisingModules rewardedVideoType = AdvertisingModules::Dummy;
  NetworkIdsContainer directNetworkContainer;
  NetworkIdsContainer engineNetworkContainer;
  SecondaryAdsContainer secondaryContainer;
  MediationAdsContainer mediationContainer;
  DummyContainer dummyContainer;
  bool systemLogs = false;
  std::string interstitialFirstAdsEvent = "UnlockNextLocation";
  std::string interstitialFirstAdsStatus = "Complete";
  float insterstitialFirstDelay = 40;
  float interstitialShowingDelay = 30;
  bool interstitialShowAtAllTime = true;
  bool InterstitialAppOpen = false;
  bool resetInterstitialTimerByRV = true;
  float revenueReportThreshold = 0.05f;
  bool isGDPREnabled = false;
  bool isIDFAEnabled = false;
  std::string trackingDescription = "Your data will be used to deliver personalized ads to you.";
  std::string privacyLink = "https://example.com/privacy";
  std::string termsOfUseLink = "https://example.com/terms";
  UIRewardVideoPlacementSetting uiRewardVideoPlacementSetting;

  // The test module is in use: asked for in the editor or serving a format.
  bool IsDummyEnabled() const {
    return dummyContainer.usingDummyToTestAdsOnEditor || bannerType == AdvertisingModules::Dummy ||
           interstitialType == AdvertisingModules::Dummy ||
           rewardedVideoType == AdvertisingModules::Dummy;
  }
};
ZORREL_REFLECT(AdsData, bannerType, interstitialType, rewardedVideoType, directNetworkContainer,
               engineNetworkContainer, secondaryContainer, mediationContainer, dummyContainer,
               systemLogs, interstitialFirstAdsEvent, interstitialFirstAdsStatus,
               insterstitialFirstDelay, interstitialShowingDelay, interstitialShowAtAllTime,
               InterstitialAppOpen, resetInterstitialTimerByRV, revenueReportThreshold,
               isGDPREnabled, isIDFAEnabled, trackingDescription, privacyLink, termsOfUseLink,
               uiRewardVideoPlacementSetting)

}  // namespace zorrel::services
