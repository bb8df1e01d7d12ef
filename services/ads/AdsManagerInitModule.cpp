/*
 * Starts the ad facade with this module itself, the initialiser and the load-on-start flag.
 */
#include "services/ads/AdsManagerInitModule.h"

#include "services/ads/AdsManager.h"

namespace zorrel::services {

void AdsManagerInitModule::CreateComponent(core::IInitialiser& initialiser) {
  AdsManager::Init(*this, initialiser, loadAdOnStart);
}

}  // namespace zorrel::services
