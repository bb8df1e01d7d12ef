// The player's perks. Here only what the player asks of it: the perks applied to a new target,
// and the current interaction tool id. The perks themselves arrive with the upgrades.
#pragma once

#include <string>

#include "platform/rx/ReactiveProperty.h"
#include "scene/blueprint/BlueprintEnums.h"

namespace zorrel::world {

class ObjectBrain;

class PlayerUpgradeController {
 public:
  virtual ~PlayerUpgradeController() = default;

  // Applies every perk whose row targets `targetType` to this one object.
  virtual void InitializeTargetUpgrade(ObjectBrain& target, scene::TargetType targetType) = 0;
  // The id of the player's current tool; empty until one is chosen.
  virtual rx::ReactiveProperty<std::string>& CurrentInteractionToolId() = 0;
};

}  // namespace zorrel::world
