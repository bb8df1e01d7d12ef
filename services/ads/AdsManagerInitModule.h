// The start-up module of the ad facade: the loading scene lists it among the init modules, and
// it hands the project's ad settings to the facade while the initialiser makes its modules.
#pragma once

#include <memory>

#include "core/startup/InitModule.h"
#include "platform/reflect/Reflect.h"
#include "services/ads/AdsData.h"

namespace zorrel::services {

// The ad facade, with the project's ad settings (none: the facade says so and stays idle).
class AdsManagerInitModule final : public core::InitModule {
 public:
  AdsManagerInitModule() { moduleName = "Ads Manager"; }

  std::shared_ptr<AdsData> settings;
  bool loadAdOnStart = true;

  void CreateComponent(core::IInitialiser& initialiser) override;
};
ZORREL_REFLECT_CLASS(AdsManagerInitModule, (reflect::Base<core::InitModule>), settings,
                     loadAdOnStart)

}  // namespace zorrel::services
