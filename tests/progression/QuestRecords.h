// Quest records built in code for the progression tests: tasks whose state records wait for
// given counters, in the shape the owners' tables give them.
#pragma once

#include <string>
#include <vector>

#include "progression/quests/QuestRecord.h"

namespace zorrel::progression::testing {

struct Need {
  RequirementRecord::Type type = RequirementRecord::Type::Unlock;
  std::string id = "Zone";
  float value = 1;
};

// One state record of a task: its requirements and its actions as (type, parameters).
struct StateShape {
  Quest::Model::State state = Quest::Model::State::Complete;
  std::vector<Need> needs;
  std::vector<std::pair<std::string, std::string>> actions;
};

struct TaskShape {
  std::vector<StateShape> states;
  std::vector<std::pair<std::string, int>> rewards;  // (asset id, amount), currencies
  TrackMode track = TrackMode::Single;
};

inline QuestRecord MakeQuest(std::string id, UnlockMode mode, const std::vector<TaskShape>& tasks,
                             bool unlockByDefault = true) {
  QuestRecord quest;
  quest.QuestId = std::move(id);
  quest.UnlockMode = mode;
  quest.UnlockByDefault = unlockByDefault;
  int index = 0;
  for (const TaskShape& shape : tasks) {
    TaskRecord& task = quest.TaskRecords.emplace_back();
    task.TaskIndex = ++index;
    task.TaskName = "Task " + std::to_string(index);
    task.TrackMode = shape.track;
    for (const StateShape& stateShape : shape.states) {
      TaskStateRecord& state = task.TaskStateRecords.try_emplace(stateShape.state).first->second;
      state.StateType = stateShape.state;
      for (const Need& need : stateShape.needs) {
        RequirementRecord& requirement = state.RequirementRecords.emplace_back();
        requirement.RequirementType = need.type;
        requirement.RequirementId = need.id;
        requirement.RequirementValue = need.value;
      }
      for (const auto& [type, parameters] : stateShape.actions) {
        TaskActionRecord& action = state.TaskActionRecords.emplace_back();
        action.ActionType = type;
        action.ActionParameters = parameters;
      }
    }
    for (const auto& [asset, amount] : shape.rewards) {
      RewardRecord& reward = task.RewardRecords.emplace_back();
      reward.RewardId = asset;
      reward.RewardNumber = amount;
      reward.RewardType = "Currency";
    }
  }
  return quest;
}

// A task that completes when (Unlock, id) reaches 1.
inline TaskShape TaskOn(std::string id) {
  StateShape complete;
  complete.needs.push_back(Need{RequirementRecord::Type::Unlock, std::move(id), 1});
  TaskShape task;
  task.states.push_back(std::move(complete));
  return task;
}

}  // namespace zorrel::progression::testing
