// One reward row of a main or daily quest: what is given (asset id and type) and how much.
#pragma once

#include <string>

#include "data/blueprint/BlueprintAttributes.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::progression {

struct MainQuestRewardRecord {
  std::string QuestRewardId;
  int QuestRewardNumber = 0;
  std::string QuestRewardType;
};
ZORREL_REFLECT(MainQuestRewardRecord, QuestRewardId, QuestRewardNumber, QuestRewardType)

}  // namespace zorrel::progression
