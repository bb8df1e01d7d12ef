// The run-time and saved state of one quest, as a tree: quest > tasks > the records of the states
// a task can enter > the requirements of each. A counter value completes a requirement, which
// completes its task state, which moves the task, which moves the quest, all inside the call
// that delivered the value. Each log holds the hooks it put on its children and replaces them
// on Load, so however often a saved log is loaded it carries each hook once.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Subscription.h"
#include "platform/reflect/Reflect.h"
#include "progression/quests/IQuestSubscriber.h"
#include "progression/quests/QuestRecord.h"

namespace zorrel::progression {

using QuestState = Quest::Model::State;

class RequirementLog final : public IQuestSubscriber {
 public:
  RequirementLog() = default;
  // Moving hands the listeners over; only the log moved to leaves the registries when it goes.
  RequirementLog(RequirementLog&& other) noexcept;
  RequirementLog& operator=(RequirementLog&& other) noexcept;
  // Leaves every registry it is in: nothing may hold it once it is gone.
  ~RequirementLog() override;

  const progression::RequirementRecord* RequirementRecord = nullptr;  // not saved
  QuestState RequirementState = QuestState::Active;
  int RequirementProgress = 0;

  const std::string& GetRequirementId() const override;
  progression::RequirementRecord::Type GetType() const override;
  EventSink<> OnRemove() override { return onRemove_.Sink(); }
  // A value of the target's opposite sign is dropped; Added saturates at the 32-bit range.
  void UpdateRequirementValue(int value, UpdateMode mode) override;

  void ChangeState(QuestState state);
  // Leaves the registries and drops the model's own listeners.
  void Clear();

  EventSink<QuestState> OnChangeState() { return onChangeState_.Sink(); }
  EventSink<> OnCompleted() { return onCompleted_.Sink(); }
  EventSink<int> OnUpdateRequirementValue() { return onUpdateRequirementValue_.Sink(); }

 private:
  Event<QuestState> onChangeState_;
  Event<> onCompleted_;
  Event<int> onUpdateRequirementValue_;
  Event<> onRemove_;
  bool live_ = true;
};
ZORREL_REFLECT_CLASS(RequirementLog, (reflect::Interfaces<IQuestSubscriber>), RequirementState,
                     RequirementProgress)

class TaskStateLog {
 public:
  const progression::TaskStateRecord* TaskStateRecord = nullptr;  // not saved
  bool IsMetAllRequirement = false;
  int TaskStateProgress = 0;
  std::vector<RequirementLog> RequirementLogs;

  void Init(const progression::TaskStateRecord& record);
  void Load(const progression::TaskStateRecord& record);
  // One requirement completed.
  void UpdateState();
  void MeetAllRequirement();

  EventSink<QuestState> OnCompletedTaskRequirement() { return onCompleted_.Sink(); }

 private:
  Event<QuestState> onCompleted_;
  std::vector<Subscription> hooks_;
};
ZORREL_REFLECT(TaskStateLog, IsMetAllRequirement, TaskStateProgress, RequirementLogs)

class TaskLog {
 public:
  int TaskId = 0;
  const progression::TaskRecord* TaskRecord = nullptr;  // not saved
  QuestState TaskState = QuestState::InActive;
  std::map<QuestState, TaskStateLog> TaskStateLogs;

  void Init(const progression::TaskRecord& record);
  void Load(const progression::TaskRecord& record);
  void UpdateState(QuestState state);
  void CheckCurrentState();
  // The log of the record of `state`, or null.
  TaskStateLog* FindStateLog(QuestState state);

  EventSink<TaskLog&, QuestState> OnChangedState() { return onChangedState_.Sink(); }
  // For the claim, which sets the state itself and then tells the listeners.
  void RaiseChangedState(QuestState state) { onChangedState_.Invoke(*this, state); }

 private:
  Event<TaskLog&, QuestState> onChangedState_;
  std::vector<Subscription> hooks_;
};
ZORREL_REFLECT(TaskLog, TaskId, TaskState, TaskStateLogs)

class QuestLog {
 public:
  std::string QuestId;
  const progression::QuestRecord* QuestRecord = nullptr;  // not saved
  progression::QuestState QuestState = progression::QuestState::InActive;
  int QuestProgress = 0;
  std::vector<TaskLog> TaskLogs;

  // A fresh log of the record; raises nothing. A record without tasks is refused with a
  // data::InvalidDataError naming it.
  void Init(const progression::QuestRecord& record);
  void Load(const progression::QuestRecord& record);
  void UnlockQuest();
  void ChangeState(progression::QuestState state);
  void OnChangedTaskStage(TaskLog& taskLog, progression::QuestState taskState);
  void MoveToNextTask();
  // Null only for a log without tasks.
  TaskLog* GetCurrentTaskOrLastTask();
  TaskLog* GetCurrentTask();

  EventSink<QuestLog&, TaskLog&, progression::QuestState> OnUpdatedTask() {
    return onUpdatedTask_.Sink();
  }
  EventSink<QuestLog&, progression::QuestState> OnUpdatedQuest() { return onUpdatedQuest_.Sink(); }

 private:
  Event<QuestLog&, TaskLog&, progression::QuestState> onUpdatedTask_;
  Event<QuestLog&, progression::QuestState> onUpdatedQuest_;
  std::vector<Subscription> hooks_;
};
ZORREL_REFLECT(QuestLog, QuestId, QuestState, QuestProgress, TaskLogs)

}  // namespace zorrel::progression
