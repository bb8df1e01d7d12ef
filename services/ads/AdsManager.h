// The one ad facade of a run: it holds the project's ad settings and is the door every ad offer
// of the game goes through. Start-up initialises it once, from the ads init module, while the
// initialiser makes its modules. Static access reads the facade of the current run.
#pragma once

#include <memory>

namespace zorrel::services {

class AdsData;
class AdsManagerInitModule;

class AdsManager {
 public:
  static constexpr int INIT_ATTEMPTS_AMOUNT = 30;
  // Preference key of the player's consent answer.
  static constexpr const char* GDPR_PREF_NAME = "GDPR_STATE";

  // Takes the module's settings; runs once per run (a second call only warns). Without settings
  // it logs an error and no ad source becomes active.
  static void Init(const AdsManagerInitModule& adsManagerInitModule, bool loadOnStart);

  // The project's ad settings, or null before Init or without settings.
  static const AdsData* Settings();
  static bool IsModuleInitialized();
};

}  // namespace zorrel::services
