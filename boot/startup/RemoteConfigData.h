// What the installation remembers of the remote configuration: whether start-up has waited for
// it once, and the blueprint version pinned at that moment, restored on every later start. The
// ad settings beside them are kept at their defaults. Saved games name the record by its type,
// so it keeps the namespace it was first saved under.
#pragma once

#include <string>

#include "core/records/LocalData.h"
#include "services/ads/UIRewardVideoPlacementSetting.h"

namespace zorrel::core {

class RemoteConfigData final : public core::ILocalData, public core::IUserData {
 public:
  bool IsRemoteConfigInitialized = false;
  std::string BlueprintVersion;
  int BannerType = 0;
  int InterstitialType = 0;
  int RewardedVideoType = 0;
  std::string InterstitialFirstAdsEvent;
  std::string InterstitialFirstAdsStatus;
  float InterstitialFirstDelay = 0;
  float InterstitialShowingDelay = 0;
  bool InterstitialAppOpen = false;
  services::UIRewardVideoPlacementSetting UiRewardVideoPlacementSetting;
};
ZORREL_REFLECT_CLASS(RemoteConfigData, (reflect::Interfaces<core::ILocalData, core::IUserData>),
                     IsRemoteConfigInitialized, BlueprintVersion, BannerType, InterstitialType,
                     RewardedVideoType, InterstitialFirstAdsEvent, InterstitialFirstAdsStatus,
                     InterstitialFirstDelay, InterstitialShowingDelay, InterstitialAppOpen,
                     UiRewardVideoPlacementSetting)

}  // namespace zorrel::core
