/*
 * Runs the saved quests: it restores or starts their logs, connects requirements to tracking, runs
 * the actions of each state a task enters, and pays rewards. LoadQuest takes a saved log through
 * repair, attachment and registration; a quest without one starts only if its record unlocks by
 * default. Logs looked up before they start wait in unstarted_ and move to the saved map in
 * UnlockQuestByLog. From then on, a hook on each log calls RegisterQuestCallback for every task
 * change. RemoveInProgressQuestLog undoes all this before freeing the log.
 */
#include "progression/quests/QuestManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "economy/assets/AssetService.h"
#include "economy/transactions/Asset.h"
#include "platform/di/Container.h"
#include "progression/quests/QuestLogRepair.h"
#include "progression/quests/SaturatedAdd.h"
#include "progression/tracking/TrackingService.h"
#include "progression/tutorial/TutorialController.h"
#include "scene/level/LevelController.h"

namespace zorrel::progression {

namespace {

using S = QuestState;

}  // namespace

// Maps each action type to the factory of the handler class that declares it. Classes without the
// attribute or a factory are passed over. A duplicate type throws, and since the constructor calls
// this, the manager is then not created. The transparent std::less<> allows lookup by string_view.
std::map<std::string, TaskActionInfoAttribute::Create, std::less<>>
QuestManager::BuildHandlerRegistry() {
  std::map<std::string, TaskActionInfoAttribute::Create, std::less<>> registry;
  for (const reflect::TypeInfo* type : reflect::GetAllDerivedTypes<ITaskActionHandler>()) {
    const auto* info = type->GetAttribute<TaskActionInfoAttribute>(false);
    if (info == nullptr || info->create == nullptr)
      continue;
    if (!registry.emplace(std::string(info->ActionType), info->create).second) {
      throw std::logic_error(
          fmt::format("Task action type {0} is declared by two handler classes", info->ActionType));
    }
  }
  return registry;
}

QuestManager::QuestManager(data::MasterDataManager& masterDataManager,
                           TrackingService& trackingService, economy::AssetService& assetService,
                           di::Container& instantiator, core::ILogService& logService)
    : BaseDataManager(masterDataManager),
      trackingService(trackingService),
      assetService(assetService),
      instantiator(instantiator),
      logService(logService),
      actionTypeToHandlerType(BuildHandlerRegistry()) {}

QuestManager::~QuestManager() {
  Dispose();
}

// These subscriptions call back into this object, so they have to end before it does; the
// destructor comes through here too.
void QuestManager::Dispose() {
  levelViewLoaded_ = {};
  questHooks_.clear();
}

void QuestManager::OnDataLoaded() {
  levelViewLoaded_ = scene::LevelController::OnLevelViewLoaded().Subscribe(
      [this](scene::LevelView&) { OnLevelViewLoaded(); });
}

void QuestManager::OnLevelViewLoaded() {
  // Set before the event, so a listener that checks it already sees true.
  isLoaded = true;
  onDataLoadedEvent_.Invoke();
}

void QuestManager::LoadQuests(const std::vector<const QuestRecord*>& records) {
  for (const QuestRecord* record : records) {
    if (record != nullptr)
      LoadQuest(*record);
  }
}

void QuestManager::LoadQuest(const QuestRecord& record) {
  if (Data() == nullptr)
    return;
  auto found = Data()->InProgressQuestLogs.find(record.QuestId);
  if (found != Data()->InProgressQuestLogs.end()) {
    QuestLog& log = found->second;
    if (record.TaskRecords.empty()) {
      logService.Error(fmt::format("[QuestManager] Quest {0} has no tasks", record.QuestId));
      return;
    }
    // Repair comes before attachment, which indexes the record by the log's own sizes and would
    // run past the end of a shorter table.
    if (RepairQuestLog(log, record)) {
      logService.Warning(fmt::format(
          "[QuestManager] The saved quest {0} no longer matched its table and was repaired",
          record.QuestId));
    }
    AttachQuestLog(log, record);
    // A running quest whose current task was never started (a task added, a state lost) goes on.
    const UnlockMode mode = record.UnlockMode;
    // Mode All is left out because its tasks do not run one at a time. This comes before
    // RegisterQuestLog, whose loop picks up tasks that are already Active.
    if (log.QuestState == S::Active && mode != UnlockMode::All) {
      if (TaskLog* current = log.GetCurrentTask(); current && current->TaskState == S::InActive)
        current->UpdateState(S::Active);
    }
    RegisterQuestLog(log);
    return;
  }
  if (!record.UnlockByDefault)
    return;
  QuestLog fresh;
  try {
    fresh.Init(record);
  } catch (const std::exception& error) {
    logService.Error(fmt::format("[QuestManager] {0}", error.what()));
    return;
  }
  auto& slot = unstarted_[record.QuestId];
  slot = std::move(fresh);
  // Init hooked the tasks to the local log. The move keeps the task logs where they are but
  // changes their parent's address, so the parent's hooks are taken again.
  slot.Load(record);
  // This moves slot into the saved map and erases its entry, so the reference must not be used
  // afterwards.
  UnlockQuestByLog(&slot);
}

QuestLog* QuestManager::GetQuestLogById(const std::string& id) {
  if (Data() == nullptr)
    return nullptr;
  auto found = Data()->InProgressQuestLogs.find(id);
  return found != Data()->InProgressQuestLogs.end() ? &found->second : nullptr;
}

// Prefers the running log, then a waiting one, and otherwise creates a waiting one. The pointer to
// a waiting log holds only until UnlockQuestByLog moves that log out. Null means that the record
// was refused, as happens when it has no tasks.
QuestLog* QuestManager::GetQuestLogByRecord(const QuestRecord& record) {
  if (QuestLog* log = GetQuestLogById(record.QuestId))
    return log;
  auto found = unstarted_.find(record.QuestId);
  if (found != unstarted_.end())
    return &found->second;
  QuestLog fresh;
  try {
    fresh.Init(record);
  } catch (const std::exception& error) {
    logService.Error(fmt::format("[QuestManager] {0}", error.what()));
    return nullptr;
  }
  QuestLog& slot = unstarted_[record.QuestId];
  slot = std::move(fresh);
  slot.Load(record);
  return &slot;
}

// Does nothing for a quest that already has a saved log, so a second unlock cannot reset its
// progress.
void QuestManager::UnlockQuestByLog(QuestLog* log) {
  if (log == nullptr || Data() == nullptr || log->QuestRecord == nullptr)
    return;
  auto& running = Data()->InProgressQuestLogs;
  if (running.contains(log->QuestId))
    return;
  const QuestRecord& record = *log->QuestRecord;
  QuestLog& stored = running[log->QuestId];
  stored = std::move(*log);
  // The hooks still point at the old address after the move and must be renewed before UnlockQuest
  // starts a task.
  stored.Load(record);
  // The id comes from stored, since log has been moved from. Erasing frees log if it was the
  // waiting entry.
  unstarted_.erase(stored.QuestId);
  // The manager's hook is not on the log yet; tasks started here are picked up by the loop in
  // RegisterQuestLog.
  stored.UnlockQuest();
  RegisterQuestLog(stored);
}

void QuestManager::RegisterQuestLog(QuestLog& log) {
  // Assigning replaces an earlier subscription for the same quest, so loading it twice does not
  // double the callbacks.
  questHooks_[log.QuestId] =
      log.OnUpdatedTask().Subscribe([this](QuestLog& quest, TaskLog& task, QuestState state) {
        RegisterQuestCallback(quest, task, state);
      });
  for (TaskLog& task : log.TaskLogs) {
    if (task.TaskState == S::Active)
      RegisterQuestCallback(log, task, S::Active);
  }
}

// Subscribes the requirements of the state that follows the task's current one, then swaps the
// action handlers for those of taskState. A task in Active therefore listens for what its next
// state demands.
void QuestManager::RegisterQuestCallback(QuestLog& questLog, TaskLog& taskLog,
                                         QuestState taskState) {
  const auto next = static_cast<S>(static_cast<int>(taskLog.TaskState) + 1);
  if (TaskStateLog* waiting = taskLog.FindStateLog(next)) {
    const TrackMode mode =
        taskLog.TaskRecord != nullptr ? taskLog.TaskRecord->TrackMode : TrackMode::Total;
    for (RequirementLog& requirement : waiting->RequirementLogs) {
      // After a load some requirements may already be Complete; they would ignore further state
      // changes, so they are not subscribed.
      if (requirement.RequirementState == S::Complete)
        continue;
      if (mode == TrackMode::Total) {
        // Subscribed before the value is delivered: an inventory that already holds enough
        // completes the requirement in the next call, and the OnRemove this raises has to reach
        // the registry.
        trackingService.AddSubscriber(requirement, trackingService.inventoryObserversDict);
        requirement.UpdateRequirementValue(
            trackingService.GetRequirementValue(requirement.GetRequirementId(),
                                                requirement.GetType()),
            IQuestSubscriber::UpdateMode::Total);
      } else {
        // No starting value is fetched here; the requirement goes on from its saved
        // RequirementProgress.
        trackingService.AddSubscriber(requirement, trackingService.questObserversDict);
      }
    }
  }
  // The handlers of the quest's previous state are disposed before new ones run.
  CleanupTaskActionHandlers(questLog.QuestId);
  ExecuteTaskActionHandlers(questLog, taskLog, taskState);
}

void QuestManager::CleanupTaskActionHandlers(const std::string& questId) {
  auto found = questIdToTaskActionHandlers.find(questId);
  if (found == questIdToTaskActionHandlers.end())
    return;
  // The list is taken out of the map before any Dispose runs, so a call back into the manager
  // meets neither a half-disposed entry nor the list being walked.
  std::vector<std::unique_ptr<ITaskActionHandler>> handlers = std::move(found->second);
  questIdToTaskActionHandlers.erase(found);
  for (auto& handler : handlers)
    handler->Dispose();
}

void QuestManager::ExecuteTaskActionHandlers(QuestLog& questLog, TaskLog& taskLog,
                                             QuestState state) {
  TaskStateLog* stateLog = taskLog.FindStateLog(state);
  if (stateLog == nullptr || stateLog->TaskStateRecord == nullptr)
    return;
  // The loop depends on neither the log's string nor the log itself: the key is a copy and the
  // actions belong to the record.
  const std::string questId = questLog.QuestId;
  for (const TaskActionRecord& action : stateLog->TaskStateRecord->TaskActionRecords) {
    std::unique_ptr<ITaskActionHandler> handler = TryGetTaskActionHandler(action.ActionType);
    if (handler == nullptr) {
      // An unknown type costs only its own action; the remaining ones still run.
      logService.Error("Cannot find handler for task action type " + action.ActionType);
      continue;
    }
    // The reference is taken before ownership moves to the map. Storing the handler first means it
    // can be found for cleanup while Execute is running.
    ITaskActionHandler& running = *handler;
    questIdToTaskActionHandlers[questId].push_back(std::move(handler));
    running.Execute(action.ActionParameters);
  }
}

std::unique_ptr<ITaskActionHandler> QuestManager::TryGetTaskActionHandler(
    std::string_view actionType) {
  auto found = actionTypeToHandlerType.find(actionType);
  if (found == actionTypeToHandlerType.end())
    return nullptr;
  return found->second(instantiator);
}

void QuestManager::RemoveInProgressQuestLog(const std::string& questId) {
  if (Data() == nullptr)
    return;
  auto found = Data()->InProgressQuestLogs.find(questId);
  if (found == Data()->InProgressQuestLogs.end())
    return;
  // The hook goes first, so nothing that happens during the teardown can start actions or
  // subscribe requirements again.
  questHooks_.erase(questId);
  // Every task's requirements leave tracking (in mode All more than the current one listen).
  for (TaskLog& task : found->second.TaskLogs) {
    for (auto& [state, stateLog] : task.TaskStateLogs) {
      for (RequirementLog& requirement : stateLog.RequirementLogs)
        requirement.Clear();
    }
  }
  CleanupTaskActionHandlers(questId);
  // Erased last, because a caller may pass the log's own QuestId, which is freed with it.
  Data()->InProgressQuestLogs.erase(found);
}

// True while some task is Complete with its reward still to be claimed; a task in ClaimedReward
// does not count.
bool QuestManager::HasClaimedTask(const QuestLog& log) const {
  return std::any_of(log.TaskLogs.begin(), log.TaskLogs.end(),
                     [](const TaskLog& task) { return task.TaskState == S::Complete; });
}

void QuestManager::ClaimRewardWithAnimation(TaskLog& taskLog, engine::Transform* taskTransform,
                                            int multiplier) {
  if (taskLog.TaskState != S::Complete)
    return;
  // Set before the payout, so a second call for the same task stops at the check above and pays
  // nothing.
  taskLog.TaskState = S::ClaimedReward;
  std::vector<economy::Asset> assets;
  if (taskLog.TaskRecord != nullptr) {
    for (const RewardRecord& reward : taskLog.TaskRecord->RewardRecords) {
      // A reward of 50 with multiplier 2 pays 100; with multiplier 0 it comes to 0 and is logged
      // and skipped, while the task still counts as claimed.
      const int amount = SaturatedMultiply(reward.RewardNumber, multiplier);
      if (amount <= 0) {
        logService.Warning(fmt::format("[QuestManager] Reward {0} of task {1} pays {2}: skipped",
                                       reward.RewardId, taskLog.TaskId, amount));
        continue;
      }
      assets.push_back({reward.RewardId, amount, reward.RewardType});
    }
  }
  if (!assets.empty())
    assetService.ClaimRewardWithAnimation(std::move(assets), taskTransform, true).Forget();
  TutorialController::OnClaimedBVReward();
  // UpdateState would return early here, since the state is already set, so the event is raised
  // directly. In Claim mode it is what starts the next task.
  taskLog.RaiseChangedState(S::ClaimedReward);
}

}  // namespace zorrel::progression
