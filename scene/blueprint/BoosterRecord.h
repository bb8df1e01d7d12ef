// The "Booster" table: timed boosts (stats, currency, a weapon) with their effect and rewards.
#pragma once

#include <string>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"
#include "progression/quests/RewardRecord.h"
#include "scene/blueprint/EffectRecord.h"

namespace zorrel::scene {

// A row's own values sit beside one nested effect and a list of rewards. Fields a row leaves alone
// keep the defaults here: empty text, zero times and the Stat type.
struct BoosterRecord {
  std::string Id;
  std::string Description;
  std::string Title;
  std::string Icon;
  std::string Model;
  float Duration = 0;
  float LifeTime = 0;
  std::string CharacterId;
  // The scene:: prefix is needed because the field has the same name as its enum and hides it
  // inside the struct.
  scene::BoosterType BoosterType = scene::BoosterType::Stat;
  EffectRecord Effect;
  data::BlueprintByRow<progression::RewardRecord> RewardRecords;
  std::string ToolId;
};
// Effect is a single nested record, hence its attribute; RewardRecords is a list and goes without
// one.
ZORREL_REFLECT_CLASS(BoosterRecord, (data::CsvHeaderKeyAttribute{"Id"}), Id, Description, Title,
                     Icon, Model, Duration, LifeTime, CharacterId, BoosterType,
                     (Effect, data::NestedBlueprintAttribute{}), RewardRecords, ToolId)

struct BoosterBlueprint : data::GenericBlueprintReaderByRow<std::string, BoosterRecord> {};
ZORREL_REFLECT_CLASS(BoosterBlueprint, (reflect::Interfaces<data::IGenericBlueprintReader>,
                                        data::BlueprintReaderAttribute{"Booster"}))

}  // namespace zorrel::scene
