// The analytics settings of the game configuration: the attribution service's key and, per
// platform, the switch, app id and key of the service that serves remote configuration and the
// second analytics tracker. Keys are configuration of the game's asset and are never logged.
#pragma once

#include <string>

#include "data/config/ZorrelConfig.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::services {

class AnalyticConfig final : public data::IGameConfig {
 public:
  std::string AttributionSdkKey;
  bool autoImportPackages = false;
  bool secondAttributionEnabled = false;
  bool thirdAttributionEnabled = false;
  bool isServiceEnabled = true;
  bool androidEnabled = false;
  std::string serviceAppIdAndroid;
  std::string serviceSdkKeyAndroid;
  bool iosEnabled = false;
  std::string serviceAppIdIos;
  std::string serviceSdkKeyIos;
};
ZORREL_REFLECT_CLASS(AnalyticConfig, (reflect::Interfaces<data::IGameConfig>), AttributionSdkKey,
                     autoImportPackages, secondAttributionEnabled, thirdAttributionEnabled,
                     isServiceEnabled, androidEnabled, serviceAppIdAndroid, serviceSdkKeyAndroid,
                     iosEnabled, serviceAppIdIos, serviceSdkKeyIos)

}  // namespace zorrel::services
