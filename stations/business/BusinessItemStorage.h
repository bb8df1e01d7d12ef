// The stock of a selling station: carriers fill it with the one item it sells, the first item at
// once and the next ones ever faster, and the station hands its items to the customers in line.
// It is ready to serve while it holds a landed item and no hand-over is going on (nor during the
// short wait after one). Shoppers look for a station by its item. Its saved count holds every
// item it took, landed, in the air or being restored, so a save at any moment keeps them all.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/tween/TweenCase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/rx/ReactiveProperty.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/IBusinessParts.h"
#include "stations/flow/ItemFlights.h"
#include "world/carrying/IItemCarrying.h"
#include "world/demands/IObjectDemand.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::scene {
class ItemController;
struct BusinessModelStorageData;
}  // namespace zorrel::scene
namespace zorrel::economy {
class InventoryManager;
}

namespace zorrel::stations {

class ItemStorageTank;

class BusinessItemStorage : public world::BaseInitObjectController<BusinessModelBrain>,
                            public world::IItemCarrying,
                            public world::IObjectDemand,
                            public IBusinessInputController {
 public:
  static constexpr float kSpeedUp = 0.75f;

  // Configured in the station's template: the only item it takes and gives.
  std::string allowedItem;
  // The gap after the first item of a timed hand-over.
  float treatingRate = 0.5f;
  // From the end of a hand-over to the storage being ready again.
  float waitingTimeBeforeFinishTreating = 0.7f;
  ItemStorageTank* itemStorageTank = nullptr;
  // Taken from the scene's container when the storage initialises (one already set is kept).
  scene::ItemController* itemController = nullptr;
  economy::InventoryManager* inventoryManager = nullptr;

  BusinessItemStorage();
  ~BusinessItemStorage() override;

  // Landed items, the ones the station can give.
  virtual int CurrentItemCount() const { return static_cast<int>(carryingItemsList_.size()); }
  // The station hub's Capacity, truncated.
  int MaxCapacity() const;
  // Room for one more: landed and flying items count.
  bool CanAddItem() const;
  int ItemsInFlight() const { return flights_.Count(); }
  int ItemsRestoring() const { return restoring_; }
  bool IsAdding() const { return isAdding_; }
  bool IsTreating() const { return isTreating_; }

  // IBusinessInputController
  const rx::ReactiveProperty<bool>& IsBusinessInputReady() const override {
    return isBusinessInputReady_;
  }

  // IItemCarrying
  engine::Transform& Transform() const override { return transform(); }
  const std::vector<std::unique_ptr<world::ItemStorageCase>>& CarryingItemsList() const override {
    return carryingItemsList_;
  }
  bool HasItem(const std::string& itemType) const override;
  // Flies the case onto its slot; a full storage refuses it (logged, the case used up).
  void AddItemStorageCase(std::unique_ptr<world::ItemStorageCase> itemCase) override;
  bool RemoveItem(const std::string& itemType) override;
  // The latest landed item of the allowed type, handed out whole.
  bool RemoveItem(const std::string& itemType,
                  std::unique_ptr<world::ItemStorageCase>& out) override;
  bool HasFreeSpace() const override { return true; }
  int GetRemainingCapacity() const override { return MaxCapacity(); }
  float GetPickupDuration() const override { return 0; }

  // IObjectDemand
  bool IsTreated() const override { return !CanAddItem(); }
  // Room, the carrier holds the item, and the station's purchase point is open.
  bool IsMeetRequire(world::IItemCarrying& carrying) override;
  // The timed hand-over: the first item at once, then ever shorter gaps.
  void TreatRequirement(world::IItemCarrying& carrying) override;
  void StopTreatRequirement() override { isTreating_ = false; }
  // Everything that fits at once.
  void TreatAllRequirements(world::IItemCarrying& carrying) override;
  glm::vec3 GetDemandPosition() const override;
  const world::RequirementMap& GetRequiredItems() const override { return requiredItems_; }

  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<world::IItemCarrying, world::IObjectDemand,
                                   IBusinessInputController>(out);
  }

  void OnDestroy() override;
  // The tank and the saved stock, once every part of the station is initialised: the points
  // have put the upgraded capacity in place by then.
  void OnInitialized() override;

 protected:
  void Initialize() override;

 private:
  void InjectServices();
  void BeginHandOver();
  void HandOverStep(float multiplier);
  void FinishHandOver();
  async::Task<> RestoreItem();
  void OnLanded(std::unique_ptr<world::ItemStorageCase> landed);
  // The saved count follows every change of stock; readiness follows the landed stock.
  void SaveCount();
  void RefreshReadiness();
  world::IItemCarrying* Carrier() const;

  std::vector<std::unique_ptr<world::ItemStorageCase>> carryingItemsList_;
  ItemFlights flights_;
  int restoring_ = 0;
  world::RequirementMap requiredItems_;
  scene::BusinessModelStorageData* storageData_ = nullptr;
  bool isAdding_ = false;
  bool isTreating_ = false;
  rx::ReactiveProperty<bool> isBusinessInputReady_{false};
  engine::Ref<engine::Component> carrier_;
  core::TweenCasePtr stepTween_;
  core::TweenCasePtr finishTween_;
  Subscription pointState_;
  bool restored_ = false;
  // Shared with the restores in progress: one that ends after the storage is gone puts its
  // holder and view back.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
ZORREL_REFLECT(BusinessItemStorage, allowedItem, treatingRate, waitingTimeBeforeFinishTreating,
               itemStorageTank)

}  // namespace zorrel::stations
