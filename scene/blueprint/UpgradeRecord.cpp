/*
 * Hands a stage's currency and stat queries to the shared helpers; the row's own CurrencyType is
 * not consulted here.
 */
#include "scene/blueprint/UpgradeRecord.h"

#include "scene/blueprint/SoftCurrency.h"
#include "scene/blueprint/StatValues.h"

namespace zorrel::scene {

std::string UpgradeStageRecord::GetCurrencyType() const {
  return CurrentLevelSoftCurrency("UpgradeStageRecord");
}

float UpgradeStageRecord::GetStatValue(world::StatType type) const {
  return FindStatValue(StatTypeToValue, type);
}

}  // namespace zorrel::scene
