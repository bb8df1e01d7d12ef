// The enumerations that game table cells name by value: dispenser kinds, sicknesses, boosters,
// whom an effect targets, how a modifier combines, and the visual slots of a character.
#pragma once

#include "platform/reflect/Reflect.h"

namespace zorrel::scene {

enum class DispenserType { Supplier = 0, Crafter = 1, AutoFillSupplier = 2 };
ZORREL_REFLECT_ENUM(DispenserType, Supplier, Crafter, AutoFillSupplier)

enum class SicknessType {
  Dirt = 0,
  Infection = 1,
  Temperature = 2,
  Upgrade = 3,
  Install = 4,
  SystemOverhaul = 5,
  Dummy = 6
};
ZORREL_REFLECT_ENUM(SicknessType, Dirt, Infection, Temperature, Upgrade, Install, SystemOverhaul,
                    Dummy)

enum class BoosterType { Stat = 0, Currency = 1, Weapon = 2 };
ZORREL_REFLECT_ENUM(BoosterType, Stat, Currency, Weapon)

enum class TargetType { Player = 0, Worker = 1, Crafter = 2, Hunter = 3 };
ZORREL_REFLECT_ENUM(TargetType, Player, Worker, Crafter, Hunter)

enum class ModifierOperatorType { Add = 0, Multiply = 1, Divide = 2, Override = 3 };
ZORREL_REFLECT_ENUM(ModifierOperatorType, Add, Multiply, Divide, Override)

enum class PartType {
  Hair = 0,
  Glasses = 1,
  Outerwear = 2,
  Hat = 3,
  Body = 4,
  Pants = 5,
  Mustache = 6,
  Glove = 7,
  Shoe = 8,
  Eyebrow = 9,
  Backpack = 10,
  FullBody = 11
};
ZORREL_REFLECT_ENUM(PartType, Hair, Glasses, Outerwear, Hat, Body, Pants, Mustache, Glove, Shoe,
                    Eyebrow, Backpack, FullBody)

}  // namespace zorrel::scene
