// What a skin or a booster does to its target: stat modifiers and replaced meshes per slot.
#pragma once

#include <string>

#include "data/blueprint/BlueprintByRow.h"
#include "platform/reflect/Reflect.h"
#include "scene/blueprint/BlueprintEnums.h"
#include "world/stats/StatType.h"

namespace zorrel::scene {

// Left at its defaults, a modifier adds 0 to MovementSpeed.
struct StatModifierRecord {
  world::StatType TargetStat = world::StatType::MovementSpeed;
  ModifierOperatorType ModifierOperator = ModifierOperatorType::Add;
  // Has no meaning without ModifierOperator: the same 2 may be an addend, a factor, a divisor or a
  // replacement value.
  float ModifierMagnitude = 0;
};
ZORREL_REFLECT_CLASS(StatModifierRecord, (data::CsvHeaderKeyAttribute{"TargetStat"}), TargetStat,
                     ModifierOperator, ModifierMagnitude)

struct VisualModifierRecord {
  // Chooses the slot the meshes below belong to, and is the key column of the row.
  PartType TargetSlot = PartType::Hair;
  std::string Mesh;
  std::string Mesh_F;
};
ZORREL_REFLECT_CLASS(VisualModifierRecord, (data::CsvHeaderKeyAttribute{"TargetSlot"}), TargetSlot,
                     Mesh, Mesh_F)

struct EffectRecord {
  // One target for the whole effect: both lists below apply to it, so affecting two targets takes
  // two effects.
  TargetType Target = TargetType::Player;
  data::BlueprintByRow<StatModifierRecord> StatModifiers;
  data::BlueprintByRow<VisualModifierRecord> VisualModifiers;
};
ZORREL_REFLECT_CLASS(EffectRecord, (data::CsvHeaderKeyAttribute{"Target"}), Target, StatModifiers,
                     VisualModifiers)

}  // namespace zorrel::scene
