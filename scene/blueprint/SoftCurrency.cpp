/*
 * Asks the level controller for its default currency on every call, so no answer is kept from one
 * level to the next.
 */
#include "scene/blueprint/SoftCurrency.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "scene/level/LevelController.h"

namespace zorrel::scene {

std::string CurrentLevelSoftCurrency(std::string_view rowClass) {
  const LevelController* levels = LevelController::GetInstance();
  std::string currency = levels != nullptr ? levels->GetLevelDefaultCurrencyId() : std::string();
  // A missing controller and an empty id end here alike.
  if (currency.empty())
    engine::Debug::LogError(fmt::format("[{0}] No level is loaded: no soft currency", rowClass));
  return currency;
}

}  // namespace zorrel::scene
