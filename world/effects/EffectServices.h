// The stat-modifier service: applies a skin's or a booster's modifiers to every unit of a target
// kind and undoes them again. Here only what the skins ask of it; the service itself comes with
// the boosters and effects, and tests stand in a small fake until then.
#pragma once

#include <map>
#include <vector>

#include "data/blueprint/BlueprintByRow.h"
#include "platform/engine/Ref.h"
#include "scene/blueprint/BlueprintEnums.h"
#include "scene/blueprint/EffectRecord.h"
#include "world/stats/StatType.h"

namespace zorrel::world {

class ObjectBrain;

// What one timed or unlimited effect did to one unit, so that it can be undone exactly.
struct GameEffectTempData {
  engine::Ref<ObjectBrain> Target;
  std::map<StatType, float> StatModifiers;
  std::vector<scene::PartType> BodyPartModifiers;
};

class EffectServices {
 public:
  virtual ~EffectServices() = default;
  // Applies the modifiers without time limit to every unit of the target kind; the records
  // returned are what RemoveEffect needs to undo them.
  virtual std::vector<GameEffectTempData> ApplyInfiniteEffect(
      scene::TargetType target, const data::BlueprintByRow<scene::StatModifierRecord>& stats,
      const data::BlueprintByRow<scene::VisualModifierRecord>& visuals) = 0;
  virtual void RemoveEffect(const std::vector<GameEffectTempData>& effects) = 0;
};

}  // namespace zorrel::world
