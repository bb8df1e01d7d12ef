// The start-up module of the ad facade: the loading scene lists it among the init modules, and
// it hands the project's ad settings and the two ad templates (the test module's placeholder
// screens, the consent panel) to the facade while the initialiser makes its modules.
#pragma once

#include <memory>
#include <string>

#include "core/startup/InitModule.h"
#include "platform/reflect/Reflect.h"
#include "services/ads/AdsData.h"

namespace zorrel::services {

class AdsManagerInitModule final : public core::InitModule {
 public:
  AdsManagerInitModule() { moduleName = "Ads Manager"; }

  std::shared_ptr<AdsData> settings;  // none: the facade says so and stays idle
  std::string dummyCanvas;            // template key of the placeholder screens
  std::string gdprPanel;              // template key of the consent panel
  bool loadAdOnStart = true;

  void CreateComponent(core::IInitialiser& initialiser) override;
};
ZORREL_REFLECT_CLASS(AdsManagerInitModule, (reflect::Base<core::InitModule>), settings, dummyCanvas,
                     gdprPanel, loadAdOnStart)

}  // namespace zorrel::services
