// The "Interstitial" table: per ad placement, the break before an interstitial and the reward
// offered with it.
#pragma once

#include <string>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"
#include "progression/quests/RewardRecord.h"

namespace zorrel::scene {

// The reward half of a placement, with its own text, timer and list of assets.
struct RewardConfig {
  std::string RewardDescription;
  float AutoClaimTime = 0;
  data::BlueprintByRow<progression::RewardRecord> RewardAssets;
};
// Has no key column, since a placement holds exactly one of these.
ZORREL_REFLECT(RewardConfig, RewardDescription, AutoClaimTime, RewardAssets)

struct InterstitialRecord {
  // Keys the table, so the settings of a placement are found by this text.
  std::string PlacementId;
  float BreakTime = 0;
  // The type is qualified because the field takes its name; unqualified, the name would change
  // meaning inside the struct.
  scene::RewardConfig RewardConfig;
};
// The nested attribute marks RewardConfig as a record with columns of its own, not a single cell.
ZORREL_REFLECT_CLASS(InterstitialRecord, (data::CsvHeaderKeyAttribute{"PlacementId"}), PlacementId,
                     BreakTime, (RewardConfig, data::NestedBlueprintAttribute{}))

struct InterstitialBlueprint : data::GenericBlueprintReaderByRow<std::string, InterstitialRecord> {
};
ZORREL_REFLECT_CLASS(InterstitialBlueprint, (reflect::Interfaces<data::IGenericBlueprintReader>,
                                             data::BlueprintReaderAttribute{"Interstitial"}))

}  // namespace zorrel::scene
