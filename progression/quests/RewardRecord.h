// One reward row of a table: what is given (asset id and type) and how much. Quests, boosters,
// interstitial breaks and the asset service all hand rewards out in this shape.
#pragma once

#include <string>

#include "data/blueprint/BlueprintAttributes.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::progression {

struct RewardRecord {
  std::string RewardId;
  int RewardNumber = 0;
  std::string RewardType;
};
ZORREL_REFLECT_CLASS(RewardRecord, (data::CsvHeaderKeyAttribute{"RewardId"}), RewardId,
                     RewardNumber, RewardType)

}  // namespace zorrel::progression
