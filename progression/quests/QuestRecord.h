// The static description of a quest as its owner's table gives it: tasks in order, each with the
// records of the states it can enter (the counters it must reach first and the scripted actions
// it runs on entering), and the rewards its claim pays. Never saved: the logs carry the state.
#pragma once

#include <string>

#include "data/blueprint/BlueprintAttributes.h"
#include "data/blueprint/BlueprintByRow.h"
#include "platform/reflect/Reflect.h"
#include "progression/quests/QuestState.h"
#include "progression/quests/RewardRecord.h"

namespace zorrel::progression {

// Claim: the next task starts when the current task's reward is claimed; Automatic: when the
// current task completes; All: every task starts at once.
enum class UnlockMode { Claim = 0, Automatic = 1, All = 2 };
ZORREL_REFLECT_ENUM(UnlockMode, Claim, Automatic, All)

// Total: requirements compare against the saved running totals; Single: they count only what
// happens while they are subscribed.
enum class TrackMode { Total = 0, Single = 1 };
ZORREL_REFLECT_ENUM(TrackMode, Total, Single)

// One counter a task state waits for. The target's sign also picks which updates count: a
// negative target hears only negative values.
struct RequirementRecord {
  enum class Type {
    Sell = 0,
    Unlock = 1,
    Upgrade = 2,
    Collect = 3,
    Produce = 4,
    Pack = 5,
    Kill = 6,
    LevelUp = 7,
    Login = 8,
    VideoAd = 9,
    CloseView = 10
  };

  Type RequirementType = Type::Sell;
  std::string RequirementId;
  float RequirementValue = 0;
};
ZORREL_REFLECT_ENUM(RequirementRecord::Type, Sell, Unlock, Upgrade, Collect, Produce, Pack, Kill,
                    LevelUp, Login, VideoAd, CloseView)
ZORREL_REFLECT_CLASS(RequirementRecord, (data::CsvHeaderKeyAttribute{"RequirementId"}),
                     RequirementType, RequirementId, RequirementValue)

// One scripted effect of a task state: the action type picks the handler, the parameters are
// its JSON text.
struct TaskActionRecord {
  std::string ActionType;
  std::string ActionParameters;
};
ZORREL_REFLECT_CLASS(TaskActionRecord, (data::CsvHeaderKeyAttribute{"ActionType"}), ActionType,
                     ActionParameters)

struct TaskStateRecord {
  Quest::Model::State StateType = Quest::Model::State::InActive;
  data::BlueprintByRow<RequirementRecord> RequirementRecords;
  data::BlueprintByRow<TaskActionRecord> TaskActionRecords;
};
ZORREL_REFLECT_CLASS(TaskStateRecord, (data::CsvHeaderKeyAttribute{"StateType"}), StateType,
                     RequirementRecords, TaskActionRecords)

// TaskIndex is the task's 1-based position in its quest.
struct TaskRecord {
  int TaskIndex = 0;
  std::string TaskName;
  std::string TaskDescription;
  progression::TrackMode TrackMode = progression::TrackMode::Total;
  data::BlueprintByRow<Quest::Model::State, TaskStateRecord> TaskStateRecords;
  data::BlueprintByRow<RewardRecord> RewardRecords;
  int DiamondToGetDoubleReward = 0;
};
ZORREL_REFLECT_CLASS(TaskRecord, (data::CsvHeaderKeyAttribute{"TaskIndex"}), TaskIndex, TaskName,
                     TaskDescription, TrackMode, TaskStateRecords, RewardRecords,
                     DiamondToGetDoubleReward)

template <class TTask>
struct BaseQuestRecord {
  std::string QuestId;
  bool UnlockByDefault = false;
  progression::UnlockMode UnlockMode = progression::UnlockMode::Claim;
  data::BlueprintByRow<TTask> TaskRecords;
};

struct QuestRecord : BaseQuestRecord<TaskRecord> {};
ZORREL_REFLECT_CLASS(QuestRecord, (data::CsvHeaderKeyAttribute{"QuestId"}), QuestId,
                     UnlockByDefault, UnlockMode, TaskRecords)

}  // namespace zorrel::progression
