/*
 * Drives a quest from counter values up to its own state through events raised synchronously from
 * child to parent. Init builds a log from its record and ends in Load, which stores the record
 * pointer and subscribes to the children. Those subscriptions capture the parent's address, so a
 * log that has been moved needs Load again before its children report. Records are pointed to, not
 * copied, and must outlive the logs. State fields are set before their event is raised, because
 * listeners can re-enter the same log.
 */
#include "progression/quests/QuestLog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/blueprint/BlueprintErrors.h"
#include "progression/quests/SaturatedAdd.h"

namespace zorrel::progression {

namespace {

// GetRequirementId returns a reference, so its fallback has to outlive the call.
const std::string kNoId;

}  // namespace

// ---- RequirementLog

RequirementLog::RequirementLog(RequirementLog&& other) noexcept
    : RequirementRecord(other.RequirementRecord),
      RequirementState(other.RequirementState),
      RequirementProgress(other.RequirementProgress),
      onChangeState_(std::move(other.onChangeState_)),
      onCompleted_(std::move(other.onCompleted_)),
      onUpdateRequirementValue_(std::move(other.onUpdateRequirementValue_)),
      onRemove_(std::move(other.onRemove_)),
      live_(std::exchange(other.live_, false)) {}

RequirementLog& RequirementLog::operator=(RequirementLog&& other) noexcept {
  if (this != &other) {
    // The log being overwritten leaves its registries first; once onRemove_ is replaced below,
    // they could no longer be told.
    if (live_)
      onRemove_.Invoke();
    RequirementRecord = other.RequirementRecord;
    RequirementState = other.RequirementState;
    RequirementProgress = other.RequirementProgress;
    onChangeState_ = std::move(other.onChangeState_);
    onCompleted_ = std::move(other.onCompleted_);
    onUpdateRequirementValue_ = std::move(other.onUpdateRequirementValue_);
    onRemove_ = std::move(other.onRemove_);
    // The source stops being live, so its destructor stays silent and the registries are told
    // once, by the log that now owns the listeners.
    live_ = std::exchange(other.live_, false);
  }
  return *this;
}

RequirementLog::~RequirementLog() {
  if (live_)
    onRemove_.Invoke();
}

const std::string& RequirementLog::GetRequirementId() const {
  return RequirementRecord != nullptr ? RequirementRecord->RequirementId : kNoId;
}

RequirementRecord::Type RequirementLog::GetType() const {
  return RequirementRecord != nullptr ? RequirementRecord->RequirementType
                                      : progression::RequirementRecord::Type::Sell;
}

// Total replaces the progress, Added adds to it. With target 10 and progress 7, Added 4 gives 11
// and completes the requirement, while Total 4 sets it back to 4. Magnitudes are compared, so
// target -5 is reached at -5 or below. Without a record the target is 0 and the first value
// completes it.
void RequirementLog::UpdateRequirementValue(int value, UpdateMode mode) {
  const float target = RequirementRecord != nullptr ? RequirementRecord->RequirementValue : 0.f;
  // The product is negative only for opposite signs: target -5 with value 3 gives -15 and is
  // dropped. A value of 0 passes and is still reported.
  if (target * static_cast<float>(value) < 0)
    return;
  RequirementProgress =
      mode == UpdateMode::Added ? SaturatedAdd(RequirementProgress, value) : value;
  onUpdateRequirementValue_.Invoke(RequirementProgress);
  if (std::fabs(target) <= std::fabs(static_cast<float>(RequirementProgress)))
    ChangeState(QuestState::Complete);
}

void RequirementLog::ChangeState(QuestState state) {
  // A requirement never leaves Complete.
  if (state == RequirementState || RequirementState == QuestState::Complete)
    return;
  RequirementState = state;
  onChangeState_.Invoke(state);
  if (state == QuestState::Complete) {
    onCompleted_.Invoke();
    // Raised after OnCompleted, so the task state has counted this requirement before it leaves
    // the registries.
    onRemove_.Invoke();
  }
}

// This also drops the hook TaskStateLog put on OnCompleted, so a completion after Clear is not
// counted until Load subscribes again. Listeners of OnRemove stay.
void RequirementLog::Clear() {
  onRemove_.Invoke();
  onCompleted_.Clear();
  onChangeState_.Clear();
  onUpdateRequirementValue_.Clear();
}

// ---- TaskStateLog

void TaskStateLog::Init(const progression::TaskStateRecord& record) {
  TaskStateProgress = 0;
  IsMetAllRequirement = false;
  RequirementLogs.clear();
  // The vector gets its final size before Load subscribes and before the requirements can be
  // registered anywhere by address.
  RequirementLogs.resize(record.RequirementRecords.size());
  for (std::size_t i = 0; i < RequirementLogs.size(); ++i)
    RequirementLogs[i].RequirementRecord = &record.RequirementRecords[i];
  Load(record);
}

void TaskStateLog::Load(const progression::TaskStateRecord& record) {
  TaskStateRecord = &record;
  hooks_.clear();
  hooks_.reserve(RequirementLogs.size());
  for (RequirementLog& requirement : RequirementLogs)
    hooks_.push_back(requirement.OnCompleted().Subscribe([this] { UpdateState(); }));
}

// Runs once for each requirement that completes: with three of them, the third call brings the
// count to 3 and meets the state. A state without requirements gets no such call and is not met
// this way.
void TaskStateLog::UpdateState() {
  if (IsMetAllRequirement)
    return;
  TaskStateProgress += 1;
  if (TaskStateProgress >= static_cast<int>(RequirementLogs.size()))
    MeetAllRequirement();
}

void TaskStateLog::MeetAllRequirement() {
  IsMetAllRequirement = true;
  // The event carries the state this record stands for, and TaskLog moves the task to it.
  if (TaskStateRecord != nullptr)
    onCompleted_.Invoke(TaskStateRecord->StateType);
}

// ---- TaskLog

void TaskLog::Init(const progression::TaskRecord& record) {
  TaskState = QuestState::InActive;
  TaskId = record.TaskIndex;
  TaskStateLogs.clear();
  // Map nodes keep their address as more are added, so the hooks each state log takes in Init stay
  // valid.
  for (const auto& [state, stateRecord] : record.TaskStateRecords)
    TaskStateLogs[state].Init(stateRecord);
  Load(record);
}

void TaskLog::Load(const progression::TaskRecord& record) {
  TaskRecord = &record;
  hooks_.clear();
  hooks_.reserve(TaskStateLogs.size());
  for (auto& [state, stateLog] : TaskStateLogs) {
    hooks_.push_back(stateLog.OnCompletedTaskRequirement().Subscribe(
        [this](QuestState reached) { UpdateState(reached); }));
  }
}

void TaskLog::UpdateState(QuestState state) {
  if (state == TaskState)
    return;
  TaskState = state;
  // A task without a Complete record has nothing to wait for and completes as soon as it becomes
  // Active. That nested change is raised first, so listeners hear Complete before Active.
  if (state == QuestState::Active)
    CheckCurrentState();
  onChangedState_.Invoke(*this, state);
}

void TaskLog::CheckCurrentState() {
  if (!TaskStateLogs.contains(QuestState::Complete))
    UpdateState(QuestState::Complete);
}

TaskStateLog* TaskLog::FindStateLog(QuestState state) {
  auto found = TaskStateLogs.find(state);
  return found != TaskStateLogs.end() ? &found->second : nullptr;
}

// ---- QuestLog

void QuestLog::Init(const progression::QuestRecord& record) {
  // Checked before a field is touched, so a refused record leaves the log as it was.
  if (record.TaskRecords.empty())
    throw data::InvalidDataError("Quest " + record.QuestId + " has no tasks");
  QuestId = record.QuestId;
  QuestState = progression::QuestState::InActive;
  QuestProgress = 0;
  TaskLogs.clear();
  TaskLogs.resize(record.TaskRecords.size());
  for (std::size_t i = 0; i < TaskLogs.size(); ++i)
    TaskLogs[i].Init(record.TaskRecords[i]);
  Load(record);
}

void QuestLog::Load(const progression::QuestRecord& record) {
  QuestRecord = &record;
  hooks_.clear();
  hooks_.reserve(TaskLogs.size());
  for (TaskLog& task : TaskLogs) {
    hooks_.push_back(
        task.OnChangedState().Subscribe([this](TaskLog& changed, progression::QuestState state) {
          OnChangedTaskStage(changed, state);
        }));
  }
}

void QuestLog::UnlockQuest() {
  if (TaskLogs.empty())
    return;
  // The quest becomes Active before its tasks do, as a task may complete at once and move the
  // quest further.
  if (QuestState != progression::QuestState::Active) {
    QuestState = progression::QuestState::Active;
    onUpdatedQuest_.Invoke(*this, QuestState);
  }
  const UnlockMode mode = QuestRecord != nullptr ? QuestRecord->UnlockMode : UnlockMode::Claim;
  if (mode == UnlockMode::All) {
    for (TaskLog& task : TaskLogs)
      task.UpdateState(progression::QuestState::Active);
  } else {
    MoveToNextTask();
  }
}

void QuestLog::ChangeState(progression::QuestState state) {
  if (state == QuestState)
    return;
  QuestState = state;
  onUpdatedQuest_.Invoke(*this, state);
}

void QuestLog::OnChangedTaskStage(TaskLog& taskLog, progression::QuestState taskState) {
  using S = progression::QuestState;
  // Listeners hear of this task before QuestProgress moves and before the next task starts.
  onUpdatedTask_.Invoke(*this, taskLog, taskState);
  const UnlockMode mode = QuestRecord != nullptr ? QuestRecord->UnlockMode : UnlockMode::Claim;
  switch (mode) {
    case UnlockMode::Claim:
      // In this mode a completed task holds the quest until its reward is claimed; only the claim
      // starts the next one.
      if (taskState == S::ClaimedReward) {
        QuestProgress += 1;
        MoveToNextTask();
      }
      break;
    case UnlockMode::Automatic:
      if (taskState == S::ClaimedReward) {
        ChangeState(S::ClaimedReward);
      } else if (taskState == S::Complete) {
        // The next task can complete inside MoveToNextTask, which re-enters this method, so the
        // count has to go up first.
        QuestProgress += 1;
        MoveToNextTask();
      }
      break;
    case UnlockMode::All:
      // UnlockQuest has already started every task in this mode, so there is only the count to
      // keep.
      if (taskState == S::Complete)
        QuestProgress += 1;
      break;
  }
  const bool allDone = std::all_of(TaskLogs.begin(), TaskLogs.end(), [](const TaskLog& task) {
    return task.TaskState == S::Complete || task.TaskState == S::ClaimedReward;
  });
  // Claimed tasks count as done. With two tasks in Claim mode, the quest completes when the second
  // does, while QuestProgress is still 1; claiming it then raises the count to 2. The state test
  // keeps outer calls from repeating what a nested one did.
  if (allDone && QuestState != S::Complete)
    ChangeState(S::Complete);
}

void QuestLog::MoveToNextTask() {
  // After the last task QuestProgress equals the number of tasks, and nothing is started.
  if (QuestProgress >= 0 && QuestProgress < static_cast<int>(TaskLogs.size()))
    TaskLogs[static_cast<std::size_t>(QuestProgress)].UpdateState(progression::QuestState::Active);
}

// With three tasks and QuestProgress 3, this gives the task at index 2, where GetCurrentTask gives
// null.
TaskLog* QuestLog::GetCurrentTaskOrLastTask() {
  if (TaskLogs.empty())
    return nullptr;
  const int last = static_cast<int>(TaskLogs.size()) - 1;
  return &TaskLogs[static_cast<std::size_t>(std::clamp(QuestProgress, 0, last))];
}

TaskLog* QuestLog::GetCurrentTask() {
  if (QuestProgress < 0 || QuestProgress >= static_cast<int>(TaskLogs.size()))
    return nullptr;
  return &TaskLogs[static_cast<std::size_t>(QuestProgress)];
}

}  // namespace zorrel::progression
