/*
 * Turns an ad source into its enumerator's spelling through a switch without a default; a value
 * outside the enumerators, such as a cast 9, falls past it and yields "Unknown".
 */
#include "services/ads/AdsData.h"

namespace zorrel::services {

const char* ToString(AdvertisingModules module) {
  switch (module) {
    case AdvertisingModules::Disable:
      return "Disable";
    case AdvertisingModules::Dummy:
      return "Dummy";
    case AdvertisingModules::DirectNetwork:
      return "DirectNetwork";
    case AdvertisingModules::EngineNetworkLegacy:
      return "EngineNetworkLegacy";
    case AdvertisingModules::SecondaryMediation:
      return "SecondaryMediation";
    case AdvertisingModules::Mediation:
      return "Mediation";
  }
  return "Unknown";
}

}  // namespace zorrel::services
