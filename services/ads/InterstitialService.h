// Decides when the game shows an interstitial ad between moments of play. It lives for the whole
// run; the money pick-up, the task actions and the return from the background ask it for one.
// Until pacing and the break popups join it, every request is written to the log and shown
// nothing.
#pragma once

#include <functional>
#include <string>

namespace zorrel::services {

class InterstitialService {
 public:
  InterstitialService() = default;
  InterstitialService(const InterstitialService&) = delete;
  InterstitialService& operator=(const InterstitialService&) = delete;

  // `isForce` skips the pacing timer; `onDisplayed` runs once the reward after the ad is shown.
  void ShowInterstitial(const std::string& placementId, bool isForce,
                        std::function<void()> onDisplayed);
};

}  // namespace zorrel::services
