// A queue table: the player (or a worker) drops items of one type on it, the shoppers of its own
// spawner line up in front of it, and it hands its items one at a time to the shopper at the
// head of the line. A served shopper pays for what it carries into the table's money stack (or
// the zone's) and leaves; the next one steps up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/tween/TweenCase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "scene/points/BasePoiObject.h"
#include "scene/records/LevelProgressionData.h"
#include "stations/flow/ItemFlights.h"
#include "stations/queue/CustomerLine.h"
#include "world/carrying/IItemCarrying.h"
#include "world/demands/IObjectDemand.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::scene {
class HumanCustomerSpawner;
class ItemController;
class MoneyStackBehaviour;
class Zone;
}  // namespace zorrel::scene
namespace zorrel::economy {
class InventoryManager;
}

namespace zorrel::stations {

class ItemStorageTank;

// The table's purchasable point over its saved record; its customers only come while it is
// Opened.
class QueueTablePurchaseObject : public scene::BasePoiObjectOf<scene::QueueTableData> {};
ZORREL_REFLECT_CLASS(QueueTablePurchaseObject, (reflect::Base<scene::BasePoiObject>))

class QueueTableController : public world::BaseInitObjectController<world::ObjectBrain>,
                             public world::IObjectDemand,
                             public world::IItemCarrying,
                             private CustomerLine::Owner {
 public:
  // Set in the template.
  int QueueTableIndexInZone = 0;
  // The item id it takes and sells.
  std::string allowedItem;
  ItemStorageTank* itemStorageTank = nullptr;
  // Given to the tank and reported as the remaining capacity; it does not bound the stock.
  int maxCapacity = 10;
  // Seconds between two items handed out.
  float deliverySpeed = 0.5f;
  // The table's own stack; when empty, income goes to the zone's.
  scene::MoneyStackBehaviour* moneyStackBehaviour = nullptr;
  // Slot 0 of the line; the line grows along the axis, slots a spacing apart.
  engine::Transform* QueuePoint = nullptr;
  glm::vec3 QueueAxis{1, 0, 0};
  float SpaceBetweenCustomers = 5;
  scene::HumanCustomerSpawner* humanCustomerSpawner = nullptr;
  QueueTablePurchaseObject* queueTablePurchaseObject = nullptr;
  // Taken from the scene's container when the table initialises (one already set is kept).
  scene::ItemController* itemController = nullptr;
  economy::InventoryManager* inventoryManager = nullptr;

  QueueTableController();
  ~QueueTableController() override;

  // Keeps the zone, binds the spawner to the table's row and the point to the saved record.
  void BindData(scene::Zone& zone, scene::QueueTableData& queueTableData);
  QueueTablePurchaseObject* GetPurchaseObject() const { return queueTablePurchaseObject; }
  scene::Zone* Zone() const;

  // The line.
  // Appends the customer to the queue and walks it to its slot; one already in the line keeps
  // its place.
  virtual void EnqueueCustomer(world::ObjectBrain& customer);
  // World position of slot `index`.
  glm::vec3 GetQueuePosition(int index) const override;
  // Walks a customer of the line to a slot (at once when it stands there) and then sets it
  // waiting: for treatment at the head (`isPeak`), in line otherwise. Others are ignored.
  void MoveToQueuePosition(world::ObjectBrain& customer, bool isPeak, glm::vec3 targetPos,
                           std::function<void()> onComplete);
  // The head leaves the line; the others move up one slot.
  void DequeueCustomer();
  // Serves the head customer: one item per call at most; a met demand is charged, treated and
  // leaves the line.
  void TreatLastCustomer();
  // To the table's money stack, or the zone's money when it has none.
  virtual void AddMoney(int amount);
  // The charge of a served customer: the costs of its carried items not yet paid for, which
  // are then marked paid. Negative costs count 0; the sum stops at the int maximum.
  static int ChargeCarriedItems(world::IItemCarrying& carrier);

  int QueueLength() const { return line_.Length(); }
  // The customer in slot `index`, or null.
  world::ObjectBrain* CustomerAt(int index) const;
  float NextDeliveryTime() const { return nextDeliveryTime_; }
  // Cases still flying onto the table (sold, not yet on offer).
  int CasesInFlight() const { return flights_.Count(); }

  // IObjectDemand: a demand towards carriers that bring its item.
  bool IsTreated() const override { return false; }
  bool IsMeetRequire(world::IItemCarrying& carrying) override;
  // Takes every case of its item the carrier holds.
  void TreatRequirement(world::IItemCarrying& carrying) override;
  void TreatAllRequirements(world::IItemCarrying& carrying) override { TreatRequirement(carrying); }
  void StopTreatRequirement() override {}
  glm::vec3 GetDemandPosition() const override;
  const world::RequirementMap& GetRequiredItems() const override { return requiredItems_; }
  void MarkItemPreparing(const std::string& /*itemType*/, int /*value*/) override {}
  void ShowIndicator() override {}

  // IItemCarrying: a carrier towards the head customer's demand.
  engine::Transform& Transform() const override { return transform(); }
  const std::vector<std::unique_ptr<world::ItemStorageCase>>& CarryingItemsList() const override {
    return carryingItemsList_;
  }
  bool HasItem(const std::string& itemType) const override;
  // Flies the case onto the next place of the tank; it is on offer once it lands.
  void AddItemStorageCase(std::unique_ptr<world::ItemStorageCase> itemCase) override;
  bool RemoveItem(const std::string& itemType) override;
  // The latest case to land, at most one per `deliverySpeed` seconds whoever asks.
  bool RemoveItem(const std::string& itemType,
                  std::unique_ptr<world::ItemStorageCase>& out) override;
  bool HasFreeSpace() const override { return true; }
  int GetRemainingCapacity() const override { return maxCapacity; }
  float GetPickupDuration() const override { return 0; }

  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<world::IObjectDemand, world::IItemCarrying>(out);
  }

  void Update() override;
  void OnDestroy() override;

 protected:
  void Initialize() override;

 private:
  void InjectServices();
  void OnPointState(scene::PoiState state);
  // Also left when the table goes away, if the zone is still there.
  engine::Ref<scene::Zone> zone_;
  bool acceptsItem_ = false;
  CustomerLine line_;
  std::vector<std::unique_ptr<world::ItemStorageCase>> carryingItemsList_;
  ItemFlights flights_;
  float nextDeliveryTime_ = 0;
  world::RequirementMap requiredItems_;
  Subscription pointState_;
};
ZORREL_REFLECT(QueueTableController, QueueTableIndexInZone, allowedItem, itemStorageTank,
               maxCapacity, deliverySpeed, moneyStackBehaviour, QueuePoint, QueueAxis,
               SpaceBetweenCustomers, humanCustomerSpawner, queueTablePurchaseObject)

}  // namespace zorrel::stations
