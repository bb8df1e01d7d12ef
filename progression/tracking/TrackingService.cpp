#include "progression/tracking/TrackingService.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "core/time/DateTimeExtensions.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/wallet/IWalletManager.h"
#include "platform/engine/Host.h"
#include "progression/tracking/CommonRequirement.h"
#include "scene/level/LevelController.h"
#include "services/ads/AdsManager.h"

namespace zorrel::progression {

namespace {

using Type = RequirementRecord::Type;

// What outlives the game scene within one run: whether a new session was counted already.
struct RunLogin {
  bool hasLogin = false;
};

}  // namespace

TrackingService::TrackingService(data::MasterDataManager& masterDataManager,
                                 economy::InventoryManager& inventoryManager,
                                 economy::IWalletManager& walletManager,
                                 core::ILogService& logService)
    : BaseDataManager(masterDataManager),
      inventoryManager(inventoryManager),
      walletManager(walletManager),
      logService(logService) {}

TrackingService::~TrackingService() {
  Dispose();
  // The subscribers outlive the service: drop the removal hooks before the registries go.
  questObserversDict.clear();
  inventoryObserversDict.clear();
}

void TrackingService::Initialize() {
  sources_.clear();
  sources_.push_back(inventoryManager.OnAddedInventoryItem().Subscribe(
      [this](const std::string& id, int amount) { UpdateRequirement(id, amount, Type::Collect); }));
  sources_.push_back(
      inventoryManager.OnSellInventoryItem().Subscribe([this](const std::string& id, int amount) {
        UpdateRequirement(CommonRequirement::ITEM, amount, Type::Sell);
        UpdateRequirement(id, amount, Type::Sell);
      }));
  sources_.push_back(inventoryManager.OnPackInventoryItem().Subscribe(
      [this](const std::string& id, int amount) { UpdateRequirement(id, amount, Type::Pack); }));
  sources_.push_back(walletManager.OnAddedCurrency(
      [this](const std::string& id, int amount) { UpdateRequirement(id, amount, Type::Collect); }));
  sources_.push_back(walletManager.OnRemovedCurrency(
      [this](const std::string& id, int amount) { UpdateRequirement(id, amount, Type::Sell); }));
  sources_.push_back(services::AdsManager::OnRewardedAdReceivedRewardEvent().Subscribe(
      [this] { UpdateRequirement(CommonRequirement::REWARDED_VIDEO, 1, Type::VideoAd); }));
  // The level controller keeps these across a level change: each level loaded is watched.
  sources_.push_back(scene::LevelController::OnLevelDataLoaded().Subscribe(
      [this](scene::LevelData& level) { OnLevelDataLoaded(level); }));
  // A level loaded before this service was made is watched from now on.
  if (scene::LevelController* levels = scene::LevelController::GetInstance()) {
    if (scene::LevelData* current = levels->CurrentLevelData())
      OnLevelDataLoaded(*current);
  }
}

void TrackingService::Dispose() {
  sources_.clear();
  levelRecords_.clear();
}

void TrackingService::OnDataLoaded() {
  CountNewSession();
}

void TrackingService::CountNewSession() {
  RunLogin& run = engine::Host::Current().Get<RunLogin>();
  if (run.hasLogin)
    return;
  TrackingServiceData& data = *Data();
  const core::DateTime now = core::DateTimeExtensions::Now();
  const core::DateTime today = now.Date();
  // The saved day as a day of the device's calendar now.
  const bool never = data.LastLoginDay.IsDefault();
  const std::int64_t saved = never ? 0 : data.LastLoginDay.ToLocal(now.Offset()).Date().Ticks();
  if (!never && saved == today.Ticks())
    return;
  run.hasLogin = true;
  data.LastLoginDay = today;
  // A saved day after today is a clock set back (or a journey): it becomes today, and counts
  // nothing, so moving the clock back and forth adds no logins.
  if (!never && saved > today.Ticks())
    return;
  UpdateRequirement(CommonRequirement::NEW_SESSION, 1, Type::Login);
}

void TrackingService::UpdateRequirement(const std::string& id, int value, Type type) {
  if (Data() == nullptr)
    return;
  if (value < 0) {
    logService.Warning(fmt::format("[TrackingService] {0} of {1} counts nothing: {2} is below 0",
                                   static_cast<int>(type), id, value));
    return;
  }
  Data()->UpdateInventoryItems(id, value, type);
  NotifySubscriber(questObserversDict, id, value, type, IQuestSubscriber::UpdateMode::Added);
  // Nested counts made by the cascade above have finished: pass the total as it stands now.
  const int total = Data()->GetRequirement(id, type).RequirementValue;
  NotifySubscriber(inventoryObserversDict, id, total, type, IQuestSubscriber::UpdateMode::Total);
}

void TrackingService::NotifySubscriber(Registry& registry, const std::string& id, int value,
                                       Type type, IQuestSubscriber::UpdateMode mode) {
  auto& byId = registry[type];
  auto found = byId.find(id);
  if (found == byId.end())
    found = byId.emplace(id, std::vector<Entry>()).first;
  if (found->second.empty())
    return;
  if (deliveries_.size() <= depth_)
    deliveries_.resize(depth_ + 1);
  std::vector<IQuestSubscriber*>& copy = deliveries_[depth_];
  copy.clear();
  for (const Entry& entry : found->second)
    copy.push_back(entry.subscriber);
  const std::size_t frame = depth_++;
  struct Unwind {
    std::size_t& depth;
    ~Unwind() { --depth; }
  } unwind{depth_};
  for (std::size_t i = 0; i < deliveries_[frame].size(); ++i) {
    // Read again each time: a nested delivery may have grown the list of copies.
    if (IQuestSubscriber* subscriber = deliveries_[frame][i])
      subscriber->UpdateRequirementValue(value, mode);
  }
  deliveries_[frame].clear();
}

void TrackingService::FinishQuests(const std::string& id, Type type) {
  NotifySubscriber(questObserversDict, id, std::numeric_limits<int>::max(), type,
                   IQuestSubscriber::UpdateMode::Added);
}

void TrackingService::AddSubscriber(IQuestSubscriber& subscriber, Registry& registry) {
  std::vector<Entry>& list = registry[subscriber.GetType()][subscriber.GetRequirementId()];
  const bool present = std::any_of(list.begin(), list.end(), [&](const Entry& entry) {
    return entry.subscriber == &subscriber;
  });
  if (present)
    return;
  Entry& entry = list.emplace_back();
  entry.subscriber = &subscriber;
  entry.onRemove = subscriber.OnRemove().Subscribe(
      [this, &subscriber, &registry] { RemoveSubscriber(subscriber, registry); });
}

void TrackingService::RemoveSubscriber(IQuestSubscriber& subscriber, Registry& registry) {
  // A subscriber that leaves (or dies) during a delivery is not reached after it left.
  for (std::size_t frame = 0; frame < depth_; ++frame)
    std::replace(deliveries_[frame].begin(), deliveries_[frame].end(), &subscriber,
                 static_cast<IQuestSubscriber*>(nullptr));
  auto byType = registry.find(subscriber.GetType());
  if (byType == registry.end())
    return;
  auto byId = byType->second.find(subscriber.GetRequirementId());
  if (byId == byType->second.end())
    return;
  std::vector<Entry>& list = byId->second;
  auto found = std::find_if(list.begin(), list.end(),
                            [&](const Entry& entry) { return entry.subscriber == &subscriber; });
  if (found == list.end())
    return;
  // The hook being run is this entry's own: keep it alive until the call has returned.
  Subscription hook = std::move(found->onRemove);
  list.erase(found);
}

void TrackingService::AddInventorySubscriber(IQuestSubscriber& subscriber) {
  AddSubscriber(subscriber, inventoryObserversDict);
}

int TrackingService::GetRequirementValue(const std::string& id, Type type) {
  if (Data() == nullptr)
    return 0;
  return Data()->GetRequirement(id, type).RequirementValue;
}

void TrackingService::OnUpdatedAchievement(const std::string& achievementId, Type achievementType,
                                           int value) {
  if (achievementType == Type::Kill)
    UpdateRequirement(CommonRequirement::ENEMY, value, Type::Kill);
  UpdateRequirement(achievementId, value, achievementType);
}

void TrackingService::UpgradeWeapon(const std::string& weaponId) {
  UpdateRequirement("Weapon", 1, Type::Upgrade);
  UpdateRequirement(weaponId, 1, Type::Upgrade);
}

}  // namespace zorrel::progression
