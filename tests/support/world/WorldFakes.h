// Small stand-ins for the services and stations the world's actors call, for tests: a wallet, a
// purchasable point, the skin manager and particle source, a dispenser, a demand, a worker's
// choice of work, a queue table and the player's perks. Each keeps what it was told.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/assets/GameAssets.h"
#include "core/pools/ObjectPoolManager.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/master/MasterDataManager.h"
#include "data/records/IHandleLocalDataServices.h"
#include "economy/assets/AssetService.h"
#include "economy/skins/PlayerSkinManager.h"
#include "economy/wallet/Currency.h"
#include "economy/wallet/IWalletManager.h"
#include "economy/wallet/ResourceRecord.h"
#include "platform/async/CompletionSource.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "scene/blueprint/SkinRecord.h"
#include "scene/points/BasePoiObject.h"
#include "stations/business/IBusinessCustomerManager.h"
#include "stations/demands/ITreatDemandController.h"
#include "stations/dispensers/BaseDispenser.h"
#include "stations/queue/QueueTableController.h"
#include "world/carrying/IItemCarrying.h"
#include "world/demands/IObjectDemand.h"
#include "world/hub/ObjectBrain.h"
#include "world/upgrades/PlayerUpgradeController.h"

namespace zorrel::testing {

class FakeWallet final : public economy::IWalletManager {
 public:
  std::map<std::string, economy::Currency> balances;
  std::vector<int> paid;
  // Refuses every payment (as when the balance fell since it was read).
  bool refuse = false;

  void Set(const std::string& id, int value) {
    balances.erase(id);
    balances.emplace(id, economy::Currency(id, value));
  }
  int Balance(const std::string& id) {
    economy::Currency* c = Get(id);
    return c != nullptr ? c->Value() : 0;
  }
  economy::Currency* Get(const std::string& currencyId) override {
    auto it = balances.find(currencyId);
    return it != balances.end() ? &it->second : nullptr;
  }
  const economy::ResourceRecord& GetStaticData(const std::string&) const override {
    static const economy::ResourceRecord none{};
    return none;
  }
  const std::map<std::string, economy::Currency>& GetAllBalances() const override {
    return balances;
  }
  bool CanPay(const std::string& id, int value) const override {
    auto it = balances.find(id);
    return it != balances.end() && it->second.Value() >= value;
  }
  void Add(const std::string& id, int value) override {
    if (economy::Currency* c = Get(id)) {
      c->Add(value);
    } else {
      Set(id, value);
    }
  }
  bool Pay(const std::string& id, int value) override {
    economy::Currency* c = Get(id);
    if (refuse || c == nullptr || !c->Remove(value))
      return false;
    paid.push_back(value);
    return true;
  }
  int TryPay(const std::string&, int value) override { return value; }
  Subscription OnAddedCurrency(CurrencyHandler) override { return {}; }
  Subscription OnRemovedCurrency(CurrencyHandler) override { return {}; }
};

class FakePoi : public scene::BasePoiObject {
 public:
  std::string currency = "Coin";
  int price = 10;
  int placed = 0;
  bool open = false;
  int completions = 0;
  std::vector<int> placements;

  bool IsOpen() const override { return open; }
  std::string PriceCurrencyType() const override { return currency; }
  int PriceAmount() const override { return price; }
  bool HasPriceRow() const override { return true; }
  int PlacedCurrencyAmount() const override { return placed; }
  void PlaceCurrency(int amount) override {
    if (open)
      return;
    placed += amount;
    placements.push_back(amount);
  }
  void OnPurchaseCompleted() override {
    ++completions;
    open = true;
  }
};

// What the skin manager is built over, for a stand-in that answers for it: no saved records,
// no tables, pools over an empty asset library.
struct SkinManagerStandIns {
  class NoRecords final : public data::IHandleLocalDataServices {
   public:
    async::Task<> Save(const reflect::TypeInfo&, std::shared_ptr<core::ILocalData>, bool) override {
      co_return;
    }
    async::Task<std::shared_ptr<core::ILocalData>> Load(const reflect::TypeInfo&) override {
      co_return nullptr;
    }
    async::Task<std::vector<std::shared_ptr<core::ILocalData>>> Load(
        const std::vector<const reflect::TypeInfo*>&) override {
      co_return std::vector<std::shared_ptr<core::ILocalData>>{};
    }
    async::Task<> SaveAll() override { co_return; }
    async::Task<> DeleteAll() override { co_return; }
  };
  class NoTables final : public data::BlueprintReaderManager {};

  // A manager of pools becomes the run's pool manager when it is made: the stand-in's must not
  // take that place from a run that had none, where recycling only hides an object.
  SkinManagerStandIns() {
    if (previousPools == nullptr)
      core::ObjectPoolManager handBack{standInLibrary, standInContainer};
  }

  core::ObjectPoolManager* previousPools = core::ObjectPoolManager::Instance();
  di::SignalBus standInBus;
  NoRecords standInRecords;
  NoTables standInTables;
  data::MasterDataManager standInMaster{standInBus, standInRecords, standInTables};
  scene::PlayerSkinBlueprint standInSkins;
  di::Container standInContainer;
  core::GameAssets standInLibrary;
  core::ObjectPoolManager standInPools{standInLibrary, standInContainer};
};

// Hands out the given objects as the selected skin's model, at once.
class FakeSkinManager final : private SkinManagerStandIns, public economy::PlayerSkinManager {
 public:
  FakeSkinManager() : PlayerSkinManager(standInMaster, standInSkins, standInPools) {}
  engine::GameObject* selected = nullptr;
  int effects = 0;
  int requests = 0;
  async::Task<engine::GameObject*> GetSelectedSkinObject() override {
    ++requests;
    co_return selected;
  }
  void ActiveSelectedSkinEffect() override { ++effects; }
  // The player picks `skin`, as the store's skin list lets them.
  void Select(engine::GameObject* skin) {
    selected = skin;
    onSkinSelected_.Invoke();
  }
};

class FakeAssetService final : public economy::AssetService {
 public:
  engine::GameObject* particleTemplate = nullptr;
  int loads = 0;
  async::Task<engine::GameObject*> GetPurchaseParticleTemplate(std::string) override {
    ++loads;
    co_return particleTemplate;
  }
  // Answers `icon` at once, or when `pendingIcon` completes while a test holds one.
  async::Task<render::SpritePtr> GetCurrencyIcon(std::string currencyId) override {
    iconsAsked.push_back(currencyId);
    if (pendingIcon != nullptr)
      co_return co_await *pendingIcon;
    co_return icon;
  }
  render::SpritePtr icon;
  async::CompletionSource<render::SpritePtr>* pendingIcon = nullptr;
  std::vector<std::string> iconsAsked;
};

// A dispenser that reserves at most `stock` items and hands out views it makes on the spot.
class FakeDispenser final : public stations::BaseDispenser {
 public:
  std::string itemType = "Bandage";
  int stock = 100;   // what a reservation may take
  int reserved = 0;  // reserved and not picked
  bool open = true;
  std::vector<int> orders;  // every MarkItemOrdered amount, as asked, while recordOrders
  bool recordOrders = true;
  int picks = 0;
  // Makes the item case the carrier gets (set by the test).
  std::function<std::unique_ptr<world::ItemStorageCase>()> makeItem;

  bool IsOpen() const override { return open; }
  std::string PriceCurrencyType() const override { return "Coin"; }
  int PriceAmount() const override { return 0; }
  int PlacedCurrencyAmount() const override { return 0; }
  void PlaceCurrency(int) override {}
  void OnPurchaseCompleted() override {}

  int MarkItemOrdered(const std::string&, int amount) override {
    if (recordOrders)
      orders.push_back(amount);
    const int granted = amount < 0 ? amount : std::min(amount, stock - reserved);
    reserved += granted;
    return granted;
  }
  glm::vec3 GetPickupPosition() const override { return transform().position(); }
  bool SuppliesItem(const std::string& type) const override { return type == itemType; }
  async::Task<> OnItemPicked(world::IItemCarrying& carrying, std::string, bool) override {
    ++picks;
    if (reserved > 0)
      --reserved;
    if (makeItem)
      carrying.AddItemStorageCase(makeItem());
    co_return;
  }
};

// A demand that wants `required` and takes what the carrier holds of it.
class FakeDemand final : public engine::Component,
                         public world::IInitObjectController,
                         public world::IObjectDemand {
 public:
  world::RequirementMap required{{"Bandage", 2}};
  world::RequirementMap preparing;
  int takenAll = 0;
  int treatCalls = 0;
  int stopCalls = 0;
  int indicatorShown = 0;
  bool meet = true;

  void Initialize(world::ObjectBrain&, world::ObjectStateMachineController*) override {}
  void OnInitialized() override {}
  void Uninitialize() override {}
  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<world::IObjectDemand>(out);
  }

  bool IsTreated() const override {
    for (const auto& [type, count] : required) {
      if (count != 0)
        return false;
    }
    return true;
  }
  bool IsMeetRequire(world::IItemCarrying&) override { return meet; }
  void TreatRequirement(world::IItemCarrying&) override { ++treatCalls; }
  void StopTreatRequirement() override { ++stopCalls; }
  void TreatAllRequirements(world::IItemCarrying& carrying) override {
    for (auto& [type, count] : required) {
      while (count != 0 && carrying.RemoveItem(type)) {
        ++takenAll;
        if (count > 0)
          --count;
      }
    }
  }
  glm::vec3 GetDemandPosition() const override { return transform().position(); }
  const world::RequirementMap& GetRequiredItems() const override { return required; }
  void MarkItemPreparing(const std::string& type, int value) override { preparing[type] += value; }
  void ShowIndicator() override { ++indicatorShown; }
};

// A worker's choice of work: always the given target, and a fixed next state.
class FakeTreatDemand final : public engine::Component,
                              public world::IInitObjectController,
                              public stations::ITreatDemandController {
 public:
  world::ObjectBrain* target = nullptr;
  // Entered by SwitchNextTreatDemandState; Disabled (the default) means "no work".
  world::ObjectState next = world::ObjectState::Disabled;
  int switches = 0;

  void Initialize(world::ObjectBrain& brain, world::ObjectStateMachineController*) override {
    brain_ = &brain;
  }
  void OnInitialized() override {}
  void Uninitialize() override {}
  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<stations::ITreatDemandController>(out);
  }
  bool FindTargetDemandObject(world::ObjectBrain*& out) override {
    out = target;
    return target != nullptr;
  }
  bool SwitchNextTreatDemandState(bool) override {
    ++switches;
    if (next == world::ObjectState::Disabled || brain_ == nullptr)
      return false;
    brain_->GetObjectStateMachineController().SetState(next);
    return true;
  }

 private:
  world::ObjectBrain* brain_ = nullptr;
};

// A queue table that only notes who joins it and what it is paid.
class FakeQueueTable final : public stations::QueueTableController,
                             public stations::IBusinessCustomerManager {
 public:
  std::vector<world::ObjectBrain*> queue;
  int money = 0;
  int queued = 0;  // what GetCurrentNumberCustomer reports besides the queue

  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<stations::QueueTableController,
                                   stations::IBusinessCustomerManager>(out);
  }
  void EnqueueCustomer(world::ObjectBrain& customer) override { queue.push_back(&customer); }
  void AddMoney(int amount) override { money += amount; }
  void AddNewCustomer(world::ObjectBrain& customer) override { queue.push_back(&customer); }
  int GetCurrentNumberCustomer() const override { return queued + static_cast<int>(queue.size()); }
  world::ObjectBrain* GetNextCustomer() override { return queue.empty() ? nullptr : queue.front(); }
  void RemoveCustomer(world::ObjectBrain& customer) override { std::erase(queue, &customer); }
  const rx::ReactiveProperty<bool>& IsCustomerReady() const override { return ready; }
  EventSink<world::ObjectBrain&> OnAddNewCustomer() override { return added.Sink(); }
  rx::ReactiveProperty<bool> ready{false};
  Event<world::ObjectBrain&> added;

 protected:
  void Initialize() override {}
};

// Records which targets the player's perks were asked to reach, in order.
class RecordingUpgrades final : public world::PlayerUpgradeController {
 public:
  void InitializeTargetUpgrade(world::ObjectBrain& target, scene::TargetType targetType) override {
    targets.emplace_back(&target, targetType);
  }
  rx::ReactiveProperty<std::string>& CurrentInteractionToolId() override { return toolId; }
  std::vector<std::pair<world::ObjectBrain*, scene::TargetType>> targets;
  rx::ReactiveProperty<std::string> toolId;
};

}  // namespace zorrel::testing
