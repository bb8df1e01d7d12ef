// The saved quest logs of every owner (main chain, daily quest, pass, valuation), kept across
// runs under "LD-QuestJournal". Only the in-progress map is ever filled; a log its owner removes
// is dropped, not moved to the completed map, which is always saved as {}.
#pragma once

#include <map>
#include <string>

#include "core/records/LocalData.h"
#include "platform/reflect/Reflect.h"
#include "progression/quests/QuestLog.h"

namespace zorrel::progression {

class QuestJournal final : public core::ILocalData, public core::IUserData {
 public:
  std::map<std::string, QuestLog> CompletedQuestLogs;
  std::map<std::string, QuestLog> InProgressQuestLogs;
};
ZORREL_REFLECT_CLASS(QuestJournal, (reflect::Interfaces<core::ILocalData, core::IUserData>),
                     CompletedQuestLogs, InProgressQuestLogs)

}  // namespace zorrel::progression
