// The test module's placeholder screens: a banner strip at the top or bottom of the screen, and
// full-screen panels for an interstitial (a close button) and a rewarded video (a close button
// and a get-reward button). The buttons answer the facade's pending show.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace zorrel::services {

class AdsData;

class AdsDummyController final : public engine::Component {
 public:
  engine::Ref<ui::RectTransform> bannerRectTransform;
  engine::Ref<engine::GameObject> interstitialPanel;
  engine::Ref<ui::Button> interstitialCloseButton;
  engine::Ref<engine::GameObject> rewardedPanel;
  engine::Ref<ui::Button> rewardedCloseButton;
  engine::Ref<ui::Button> rewardedGetRewardButton;

  // Anchors the banner strip by the settings' banner position and hides every panel.
  void Init(const AdsData& settings);
  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  void ShowRewardedVideo();
  bool IsBannerShown() const;

 protected:
  void OnDestroy() override { buttons_.clear(); }

 private:
  void CloseInterstitial();
  void CloseRewardedVideo(bool rewarded);
  static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

  std::vector<Subscription> buttons_;
};
ZORREL_REFLECT(AdsDummyController, bannerRectTransform, interstitialPanel, interstitialCloseButton,
               rewardedPanel, rewardedCloseButton, rewardedGetRewardButton)

}  // namespace zorrel::services
