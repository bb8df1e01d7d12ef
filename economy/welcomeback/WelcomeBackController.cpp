/*
 * Defines the virtual quit hook as a no-op that a subclass can override.
 */
#include "economy/welcomeback/WelcomeBackController.h"

namespace zorrel::economy {

void WelcomeBackController::OnApplicationExit() {}

}  // namespace zorrel::economy
