/*
 * Answers a worker's currency from the loaded level, not from the row.
 */
#include "scene/blueprint/LevelRecord.h"

#include "scene/blueprint/SoftCurrency.h"

namespace zorrel::scene {

std::string HireWorkerRecord::CostType() const {
  return CurrentLevelSoftCurrency("HireWorkerRecord");
}

}  // namespace zorrel::scene
