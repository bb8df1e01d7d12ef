// Turns game events into counters: each count adds to a saved running total of its (type, id),
// then goes to the requirements waiting on that key: first as the increment to those that count
// only what happens while they listen, then as the new total to those that read totals. One
// service per game scene over the one saved record of the run; what it hangs on sources and
// subscribers are handles that go with it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/logging/ILogService.h"
#include "data/master/BaseDataManager.h"
#include "platform/di/Inject.h"
#include "platform/engine/Subscription.h"
#include "progression/quests/IQuestSubscriber.h"
#include "progression/tracking/TrackingServiceData.h"

namespace zorrel::economy {
class IWalletManager;
class InventoryManager;
}  // namespace zorrel::economy
namespace zorrel::scene {
class LevelData;
class PoiStateProperty;
class WorkerData;
}  // namespace zorrel::scene

namespace zorrel::progression {

class TrackingService final : public data::BaseDataManager<TrackingServiceData>,
                              public di::IInitializable,
                              public di::IDisposable {
 public:
  // The subscribers of one key, in subscription order, each with its removal hook.
  struct Entry {
    IQuestSubscriber* subscriber = nullptr;
    Subscription onRemove;
  };
  using Registry =
      std::map<RequirementRecord::Type, std::map<std::string, std::vector<Entry>, std::less<>>>;

  using Inject = di::Inject<data::MasterDataManager, economy::InventoryManager,
                            economy::IWalletManager, core::ILogService>;
  TrackingService(data::MasterDataManager& masterDataManager,
                  economy::InventoryManager& inventoryManager,
                  economy::IWalletManager& walletManager, core::ILogService& logService);
  ~TrackingService() override;
  TrackingService(const TrackingService&) = delete;
  TrackingService& operator=(const TrackingService&) = delete;

  // Counts an event. Dropped before the saved record arrived; a negative value counts nothing
  // (with a warning), so totals never go backwards.
  void UpdateRequirement(const std::string& id, int value, RequirementRecord::Type type);
  // Hands `value` to the subscribers of one key, in order, as they stood when it started; one
  // that leaves during the delivery is not reached after it left.
  void NotifySubscriber(Registry& registry, const std::string& id, int value,
                        RequirementRecord::Type type, IQuestSubscriber::UpdateMode mode);
  // Every increments subscriber of the key receives the largest count; no total changes.
  void FinishQuests(const std::string& id, RequirementRecord::Type type);
  void AddSubscriber(IQuestSubscriber& subscriber, Registry& registry);
  void AddInventorySubscriber(IQuestSubscriber& subscriber);
  // The saved total; an absent key is made with 0.
  int GetRequirementValue(const std::string& id, RequirementRecord::Type type);

  // A prey animal died (type Kill) or another achievement: Kill "Enemy" first for a kill.
  void OnUpdatedAchievement(const std::string& achievementId,
                            RequirementRecord::Type achievementType, int value);
  void UpgradeWeapon(const std::string& weaponId);
  // The level controller's data-loaded event: the loaded level's records are watched in place
  // of those of the level before, and count what opens from now on.
  void OnLevelDataLoaded(scene::LevelData& level);

  Registry questObserversDict;      // increments
  Registry inventoryObserversDict;  // totals

  void Initialize() override;
  void Dispose() override;

 protected:
  void OnDataLoaded() override;

 private:
  void CountNewSession();
  void RemoveSubscriber(IQuestSubscriber& subscriber, Registry& registry);
  void CountOpened(const scene::PoiStateProperty& state, RequirementRecord::Type type,
                   std::string first, std::string second);
  void WatchWorkers(std::vector<scene::WorkerData>& workers);

  economy::InventoryManager& inventoryManager;
  economy::IWalletManager& walletManager;
  core::ILogService& logService;
  std::vector<Subscription> sources_;
  std::vector<Subscription> levelRecords_;
  // The copies that deliveries walk, one per nesting depth, kept for reuse.
  std::vector<std::vector<IQuestSubscriber*>> deliveries_;
  std::size_t depth_ = 0;
};

}  // namespace zorrel::progression
