// The "Upgrade" table: the perks and machine upgrades, where they are shown, whom they target,
// and one stage row per level (row i holds level i + 1's values and the price of reaching it).
#pragma once

#include <string>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"
#include "scene/blueprint/BlueprintEnums.h"
#include "scene/blueprint/StatValues.h"
#include "world/stats/StatType.h"

namespace zorrel::scene {

struct UpgradeStageRecord {
  int Level = 0;
  int Price = 0;
  std::string CurrencyType;
  std::string Mesh;
  StatValueMap StatTypeToValue;

  // The loaded level's soft currency, whatever the row names; empty (and logged) while no level
  // is loaded.
  std::string GetCurrencyType() const;
  // The stat's value at this stage; -1 (and logged) when the stage does not list it.
  float GetStatValue(world::StatType type) const;
};
ZORREL_REFLECT_CLASS(UpgradeStageRecord, (data::CsvHeaderKeyAttribute{"Level"}), Level, Price,
                     CurrencyType, Mesh, StatTypeToValue)

struct UpgradeRecord {
  enum class ShowType { None = 0, Menu = 1, Crafter = 2 };

  std::string UpgradeType;
  std::string Name;
  std::string Icon;
  ShowType ShowPlace = ShowType::None;
  TargetType Target = TargetType::Player;
  data::BlueprintByRow<UpgradeStageRecord> StageRecords;
};
ZORREL_REFLECT_ENUM(UpgradeRecord::ShowType, None, Menu, Crafter)
ZORREL_REFLECT_CLASS(UpgradeRecord, (data::CsvHeaderKeyAttribute{"UpgradeType"}), UpgradeType, Name,
                     Icon, ShowPlace, Target, StageRecords)

struct UpgradeBlueprint : data::GenericBlueprintReaderByRow<std::string, UpgradeRecord> {};
ZORREL_REFLECT_CLASS(UpgradeBlueprint, (reflect::Interfaces<data::IGenericBlueprintReader>,
                                        data::BlueprintReaderAttribute{"Upgrade"}))

}  // namespace zorrel::scene
