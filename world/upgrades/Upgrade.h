// One levelled perk or machine upgrade: its type (a row of the "Upgrade" table) and the level
// reached. Saved inside the user profile and the crafters' records as {"CurrentLevel": n,
// "Type": text} and read back through the constructor; a new one starts at level 1.
#pragma once

#include <string>
#include <utility>

#include "platform/reflect/Reflect.h"
#include "platform/serial/Json.h"

namespace zorrel::scene {
struct UpgradeRecord;
}

namespace zorrel::world {

class Upgrade {
 public:
  Upgrade() = default;
  Upgrade(std::string type, int currentLevel)
      : type_(std::move(type)), currentLevel_(currentLevel) {}

  int CurrentLevel() const { return currentLevel_; }
  const std::string& Type() const { return type_; }

  // The table row, attached after loading; never saved.
  const scene::UpgradeRecord* UpgradeRecord = nullptr;

  // Absent members take the constructor's defaults.
  static void Read(const serial::Json& json, Upgrade& upgrade, serial::ReadContext& context);
  // Where the writers find the saved members, to lay them out in place.
  static const void* CurrentLevelOf(const void* upgrade) {
    return &static_cast<const Upgrade*>(upgrade)->currentLevel_;
  }
  static const void* TypeOf(const void* upgrade) {
    return &static_cast<const Upgrade*>(upgrade)->type_;
  }

 private:
  std::string type_;
  int currentLevel_ = 1;
};

inline constexpr serial::ConverterMember kUpgradeMembers[] = {
    {"CurrentLevel", &reflect::ValueTypeOf<int>, &Upgrade::CurrentLevelOf},
    {"Type", &reflect::ValueTypeOf<std::string>, &Upgrade::TypeOf},
};

}  // namespace zorrel::world

namespace zorrel::reflect {

template <>
struct ValueTraits<world::Upgrade> : CustomValue<world::Upgrade> {
  static ValueType Make() {
    serial::AddConverter<world::Upgrade>(&world::Upgrade::Read, world::kUpgradeMembers);
    return CustomValue<world::Upgrade>::Make();
  }
};

}  // namespace zorrel::reflect
