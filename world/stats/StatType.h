// The identifiers of an actor's numeric properties. Values are not contiguous and are written
// in blueprint rows by name: economy and carrying 0-18, combat 100-106, hunter multipliers 200+.
#pragma once

#include "platform/reflect/Reflect.h"

namespace zorrel::world {

// Each enumerator carries its own number because the ranges have gaps. One added without a number
// takes its predecessor's plus one, so a line after Shield would become 107. Rows refer to the
// names, so renaming an enumerator breaks the rows that use it, even if its number stays.
enum class StatType {
  MovementSpeed = 0,
  Acceleration = 1,
  ItemCarryCapacity = 2,
  ItemPickupDuration = 3,
  ObjectCarryCapacity = 4,
  ObjectPickupDuration = 5,
  IncomeMultiplier = 6,
  Capacity = 7,
  AnimalCapacity = 8,
  AnimalPickupDuration = 9,
  ProductionSpeed = 10,
  NurseItemCarryCapacity = 11,
  NurseAnimalCapacity = 12,
  NurseMovementSpeed = 13,
  NurseAcceleration = 14,
  NurseAngularSpeed = 15,
  NurseBlendTreeMultiplier = 16,
  OutputAmount = 17,
  ServeSpeed = 18,
  Health = 100,
  AttackSpeed = 101,
  AttackDamage = 102,
  InteractionRange = 103,
  VisionRange = 104,
  MaxHealth = 105,
  Shield = 106,
  SpeedMultiplier = 200,
  StrengthMultiplier = 201,
};
// The language offers no way to list an enum's names, so they are repeated here. An enumerator
// added above must be added here too, or reflection will not know its name.
ZORREL_REFLECT_ENUM(StatType, MovementSpeed, Acceleration, ItemCarryCapacity, ItemPickupDuration,
                    ObjectCarryCapacity, ObjectPickupDuration, IncomeMultiplier, Capacity,
                    AnimalCapacity, AnimalPickupDuration, ProductionSpeed, NurseItemCarryCapacity,
                    NurseAnimalCapacity, NurseMovementSpeed, NurseAcceleration, NurseAngularSpeed,
                    NurseBlendTreeMultiplier, OutputAmount, ServeSpeed, Health, AttackSpeed,
                    AttackDamage, InteractionRange, VisionRange, MaxHealth, Shield, SpeedMultiplier,
                    StrengthMultiplier)

}  // namespace zorrel::world
