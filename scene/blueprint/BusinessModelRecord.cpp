/*
 * Looks up one upgrade step's stat in its own map through FindStatValue.
 */
#include "scene/blueprint/BusinessModelRecord.h"

#include "scene/blueprint/StatValues.h"

namespace zorrel::scene {

float BusinessUpgradeRecord::GetStatValue(world::StatType type) const {
  return FindStatValue(StatTypeToValue, type);
}

}  // namespace zorrel::scene
