/*
 * Makes a loaded quest log fit its record in two steps that belong in this order. RepairQuestLog
 * corrects sizes, states and counts by position without raising quest or task changes, and reports
 * whether it altered anything. AttachQuestLog then walks the same tree, sets the record pointers
 * and subscribes the hooks, relying on both sides having the same shape.
 */
#include "progression/quests/QuestLogRepair.h"

#include <algorithm>

namespace zorrel::progression {

namespace {

using S = QuestState;

// A saved number is cast to the enum unchecked, so it can lie outside the range from InActive to
// InProgress.
bool IsState(S state) {
  const int value = static_cast<int>(state);
  return value >= static_cast<int>(S::InActive) && value <= static_cast<int>(S::InProgress);
}

}  // namespace

bool RepairQuestLog(QuestLog& log, const QuestRecord& record) {
  bool changed = false;
  if (log.QuestId != record.QuestId) {
    log.QuestId = record.QuestId;
    changed = true;
  }
  if (!IsState(log.QuestState)) {
    log.QuestState = S::Active;
    changed = true;
  }
  const std::size_t taskCount = record.TaskRecords.size();
  if (log.TaskLogs.size() > taskCount) {
    log.TaskLogs.resize(taskCount);
    changed = true;
  }
  for (std::size_t added = log.TaskLogs.size(); added < taskCount; ++added) {
    // Growing the vector can move the existing task logs, which leaves hooks taken on their old
    // addresses stale until AttachQuestLog renews them.
    log.TaskLogs.emplace_back().Init(record.TaskRecords[added]);
    changed = true;
  }
  for (std::size_t t = 0; t < taskCount; ++t) {
    TaskLog& task = log.TaskLogs[t];
    const TaskRecord& taskRecord = record.TaskRecords[t];
    // Ids count from 1: the task at index 0 has TaskId 1.
    if (task.TaskId != static_cast<int>(t) + 1) {
      task.TaskId = static_cast<int>(t) + 1;
      changed = true;
    }
    if (!IsState(task.TaskState)) {
      task.TaskState = S::InActive;
      changed = true;
    }
    // States the record no longer has must go, since AttachQuestLog looks up each remaining one
    // and dereferences the result.
    changed |= std::erase_if(task.TaskStateLogs, [&](const auto& entry) {
                 return !taskRecord.TaskStateRecords.ContainsKey(entry.first);
               }) > 0;
    for (const auto& [state, stateRecord] : taskRecord.TaskStateRecords) {
      auto [at, added] = task.TaskStateLogs.try_emplace(state);
      TaskStateLog& stateLog = at->second;
      if (added) {
        stateLog.Init(stateRecord);
        changed = true;
        continue;
      }
      const std::size_t rows = stateRecord.RequirementRecords.size();
      if (stateLog.RequirementLogs.size() != rows) {
        // Resizing moves the logs: none may stay in a registry under its old address.
        for (RequirementLog& requirement : stateLog.RequirementLogs)
          requirement.Clear();
        stateLog.RequirementLogs.resize(rows);
        changed = true;
      }
      int met = 0;
      for (RequirementLog& requirement : stateLog.RequirementLogs) {
        // A requirement is either Active or Complete. InActive or InProgress would be valid for a
        // task but is reset here.
        if (!IsState(requirement.RequirementState) ||
            (requirement.RequirementState != S::Active &&
             requirement.RequirementState != S::Complete)) {
          requirement.RequirementState = S::Active;
          changed = true;
        }
        met += requirement.RequirementState == S::Complete ? 1 : 0;
      }
      // If a state with two completed requirements gains a third, met is 2 of 3 and the flag falls
      // back to false, so the new one can still complete it. A state without rows is never marked
      // met.
      const bool allMet = rows > 0 && met == static_cast<int>(rows);
      if (stateLog.TaskStateProgress != met || stateLog.IsMetAllRequirement != allMet) {
        stateLog.TaskStateProgress = met;
        stateLog.IsMetAllRequirement = allMet;
        changed = true;
      }
    }
  }
  const int most = static_cast<int>(taskCount);
  // The task count itself is allowed: with three tasks, 3 means all are behind, and 5 becomes 3.
  const int progress = std::clamp(log.QuestProgress, 0, most);
  if (progress != log.QuestProgress) {
    log.QuestProgress = progress;
    changed = true;
  }
  return changed;
}

// Needs a log that RepairQuestLog has matched to the same record: tasks and requirements are
// indexed, and states looked up, without a check.
void AttachQuestLog(QuestLog& log, const QuestRecord& record) {
  log.Load(record);
  for (std::size_t t = 0; t < log.TaskLogs.size(); ++t) {
    TaskLog& task = log.TaskLogs[t];
    const TaskRecord& taskRecord = record.TaskRecords[t];
    task.Load(taskRecord);
    for (auto& [state, stateLog] : task.TaskStateLogs) {
      const TaskStateRecord& stateRecord = *taskRecord.TaskStateRecords.TryGetValue(state);
      stateLog.Load(stateRecord);
      for (std::size_t r = 0; r < stateLog.RequirementLogs.size(); ++r)
        stateLog.RequirementLogs[r].RequirementRecord = &stateRecord.RequirementRecords[r];
    }
  }
}

}  // namespace zorrel::progression
