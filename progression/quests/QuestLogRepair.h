// A saved quest log brought back in step with its record after the owner's table changed, by
// position: what still has rows keeps its state, missing parts start fresh, extras go, counts
// are recounted and no index is left unchecked; then the record and the hooks re-attached.
#pragma once

#include "progression/quests/QuestLog.h"

namespace zorrel::progression {

// True when the log had to change. The record must have tasks.
bool RepairQuestLog(QuestLog& log, const QuestRecord& record);
// Re-attaches the records to a log that matches `record` and puts each hook on it once.
void AttachQuestLog(QuestLog& log, const QuestRecord& record);

}  // namespace zorrel::progression
