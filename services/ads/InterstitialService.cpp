/*
 * Writes each interstitial request to the log with its placement and force flag; no ad is shown
 * and the callback is not run.
 */
#include "services/ads/InterstitialService.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"

namespace zorrel::services {

void InterstitialService::ShowInterstitial(const std::string& placementId, bool isForce,
                                           std::function<void()> /*onDisplayed*/) {
  engine::Debug::Log(fmt::format("[InterstitialService] Interstitial requested: {0}, force: {1}",
                                 placementId, isForce));
}

}  // namespace zorrel::services
