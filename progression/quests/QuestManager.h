// The quest engine's front. It owns the saved journal, turns the owners' quest records into
// logs (or finds their saved logs again, repaired when the table changed), subscribes the
// running tasks' requirements to tracking, runs the task actions of every state a task enters
// and pays task rewards once per claim. One manager per game scene over the journal of the run:
// every hook it puts on the shared logs is a handle that goes with it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/ILogService.h"
#include "data/master/BaseDataManager.h"
#include "platform/di/Inject.h"
#include "platform/engine/Event.h"
#include "platform/engine/Subscription.h"
#include "progression/actions/ITaskActionHandler.h"
#include "progression/quests/QuestJournal.h"

namespace zorrel::di {
class Container;
}
namespace zorrel::economy {
class AssetService;
}
namespace zorrel::engine {
class Transform;
}

namespace zorrel::progression {

class TrackingService;

class QuestManager final : public data::BaseDataManager<QuestJournal>, public di::IDisposable {
 public:
  using Inject = di::Inject<data::MasterDataManager, TrackingService, economy::AssetService,
                            di::Container, core::ILogService>;
  QuestManager(data::MasterDataManager& masterDataManager, TrackingService& trackingService,
               economy::AssetService& assetService, di::Container& instantiator,
               core::ILogService& logService);
  ~QuestManager() override;
  QuestManager(const QuestManager&) = delete;
  QuestManager& operator=(const QuestManager&) = delete;

  bool isLoaded = false;
  // Raised each time the journal becomes ready (every level-view load).
  EventSink<> OnDataLoadedEvent() { return onDataLoadedEvent_.Sink(); }

  void LoadQuests(const std::vector<const QuestRecord*>& records);
  void LoadQuest(const QuestRecord& record);
  QuestLog* GetQuestLogById(const std::string& id);
  // The in-progress log, or a fresh InActive one that is neither stored nor registered (kept by
  // the manager until it is unlocked or the manager goes).
  QuestLog* GetQuestLogByRecord(const QuestRecord& record);
  // Stores and starts the log, then registers it; nothing for null or an id already running.
  void UnlockQuestByLog(QuestLog* log);
  void RemoveInProgressQuestLog(const std::string& questId);
  bool HasClaimedTask(const QuestLog& log) const;
  // Pays a Complete task's rewards times `multiplier` and moves it on; nothing for any other
  // state, so a second claim pays nothing.
  void ClaimRewardWithAnimation(TaskLog& taskLog, engine::Transform* taskTransform, int multiplier);
  void ExecuteTaskActionHandlers(QuestLog& questLog, TaskLog& taskLog, QuestState state);
  std::unique_ptr<ITaskActionHandler> TryGetTaskActionHandler(std::string_view actionType);

  void Dispose() override;

  // The handler classes by action type, as the type registry declares them. A type declared by
  // two classes stops the construction (std::logic_error).
  static std::map<std::string, TaskActionInfoAttribute::Create, std::less<>> BuildHandlerRegistry();

 protected:
  void OnDataLoaded() override;

 private:
  void OnLevelViewLoaded();
  void RegisterQuestLog(QuestLog& log);
  void RegisterQuestCallback(QuestLog& questLog, TaskLog& taskLog, QuestState taskState);
  void CleanupTaskActionHandlers(const std::string& questId);

  TrackingService& trackingService;
  economy::AssetService& assetService;
  di::Container& instantiator;
  core::ILogService& logService;
  std::map<std::string, TaskActionInfoAttribute::Create, std::less<>> actionTypeToHandlerType;
  std::map<std::string, std::vector<std::unique_ptr<ITaskActionHandler>>>
      questIdToTaskActionHandlers;
  std::map<std::string, Subscription> questHooks_;
  std::map<std::string, QuestLog> unstarted_;
  Event<> onDataLoadedEvent_;
  Subscription levelViewLoaded_;
};

}  // namespace zorrel::progression
