/*
 * Plays the part of an ad source with plain UI objects. Init places and hides the screens and
 * wires their buttons, the show methods make a screen visible, and a button press hands the result
 * to AdsManager and raises the matching events. Init has to run before a show, because the buttons
 * get their listeners there. An unset scene reference is skipped, so it costs only its own step.
 */
#include "services/ads/AdsDummyController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "services/ads/AdsData.h"
#include "services/ads/AdsManager.h"

namespace zorrel::services {

namespace {
const bool kAdsDummyControllerRegistered =
    (engine::ComponentRegistry::Global().Register<AdsDummyController>("AdsDummyController"), true);
}

void AdsDummyController::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* target = object.Get())
    target->SetActive(active);
}

void AdsDummyController::Init(const AdsData& settings) {
  if (ui::RectTransform* banner = bannerRectTransform.Get()) {
    const bool top = settings.dummyContainer.bannerPosition == DummyBannerPosition::Top;
    // Top gives y = 1 and bottom y = 0; used for both anchors and the pivot, it stretches the
    // strip over the parent's width and lays its outer edge on the parent's edge.
    const float y = top ? 1.0f : 0.0f;
    banner->SetAnchors({0, y}, {1, y});
    banner->SetPivot({0.5f, y});
    banner->SetAnchoredPosition({0, 0});
    banner->gameObject().SetActive(false);
  }
  SetActive(interstitialPanel, false);
  SetActive(rewardedPanel, false);
  // Dropping the earlier subscriptions first keeps a repeated Init from collecting a second set of
  // listeners for the same buttons.
  buttons_.clear();
  if (ui::Button* button = interstitialCloseButton.Get())
    buttons_.push_back(button->onClick.AddListener([this] { CloseInterstitial(); }));
  if (ui::Button* button = rewardedCloseButton.Get())
    buttons_.push_back(button->onClick.AddListener([this] { CloseRewardedVideo(false); }));
  if (ui::Button* button = rewardedGetRewardButton.Get())
    buttons_.push_back(button->onClick.AddListener([this] { CloseRewardedVideo(true); }));
}

void AdsDummyController::ShowBanner() {
  if (ui::RectTransform* banner = bannerRectTransform.Get())
    banner->gameObject().SetActive(true);
}

void AdsDummyController::HideBanner() {
  if (ui::RectTransform* banner = bannerRectTransform.Get())
    banner->gameObject().SetActive(false);
}

bool AdsDummyController::IsBannerShown() const {
  const ui::RectTransform* banner = bannerRectTransform.Get();
  return banner != nullptr && banner->gameObject().activeSelf();
}

void AdsDummyController::ShowInterstitial() {
  SetActive(interstitialPanel, true);
}

void AdsDummyController::ShowRewardedVideo() {
  SetActive(rewardedPanel, true);
}

void AdsDummyController::CloseInterstitial() {
  AdsManager::ExecuteInterstitialCallback(true);
  // The panel goes inactive before the hidden event, so a listener that opens the next
  // interstitial at once doesn't have it closed again here.
  SetActive(interstitialPanel, false);
  AdsManager::Raise(AdEvent::InterstitialHidden);
}

// Both buttons of the rewarded panel end here and differ only in `rewarded`: the reward event
// comes solely with true, and ahead of the hidden event.
void AdsDummyController::CloseRewardedVideo(bool rewarded) {
  AdsManager::ExecuteRewardVideoCallback(rewarded);
  if (rewarded)
    AdsManager::Raise(AdEvent::RewardedAdReceivedReward);
  SetActive(rewardedPanel, false);
  AdsManager::Raise(AdEvent::RewardedAdHidden);
}

}  // namespace zorrel::services
