// A zone of a level: a purchasable point over the zone's saved record and the hub of everything
// placed in it (dispensers and crafters, table groups, queue tables, business stations, actors,
// pickup and visitor spawners, upgrade points, doors, its money stack, the places of its
// neighbours' pads, its camera). It answers the searches actors make for their next target and
// fires UnlockZoneSignal when it is bought.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "scene/points/BasePoiObject.h"
#include "scene/records/LevelProgressionData.h"
#include "scene/zones/ZoneQueries.h"
#include "services/analytics/ProgressionEvent.h"
#include "world/demands/IInputRequirement.h"

namespace zorrel::world {
class ObjectBrain;
class CustomerObjectBrain;
class HumanObjectBrain;
class ObjectSpawner;
}  // namespace zorrel::world
namespace zorrel::stations {
class BaseDispenser;
class BusinessChargeItem;
class BusinessModelBrain;
class QueueTableController;
}  // namespace zorrel::stations
namespace zorrel::di {
class Container;
class SignalBus;
}  // namespace zorrel::di
namespace zorrel::economy {
class IWalletManager;
}
namespace zorrel::render {
class VirtualCamera;
}

namespace zorrel::scene {

class ShipperCustomerSpawner;
class HumanCustomerSpawner;
class TableBehaviour;
class TableZoneBehaviour;
class BaseUpgradePoiBehaviour;
class PhysicsDoorBehaviour;
class WorkerZoneController;
class ZoneOpenAnimation;
struct CameraRecord;
class MoneyStackBehaviour;
class Zone;

// Where a neighbouring zone's pad stands while that zone is not open.
struct ZonePurchaseCase {
  engine::Transform* zonePurchaseTransform = nullptr;
  Zone* linkedZone = nullptr;
};

class Zone : public BasePoiObjectOf<ZoneData> {
 public:
  using BasePoiObjectOf<ZoneData>::BindData;
  // What a station's or an actor's requirement names the zone by.
  static constexpr const char* REQUIREMENT_ID = "Zone";

  Zone();
  ~Zone() override;

  // Configured in the level scene.
  std::vector<stations::BaseDispenser*> dispensers;
  scene::ShipperCustomerSpawner* animalSpawner = nullptr;
  // Bound and started by its own stations, not by the zone.
  scene::HumanCustomerSpawner* humanCustomerSpawner = nullptr;
  scene::HumanCustomerSpawner* thiefSpawner = nullptr;
  std::vector<world::ObjectBrain*> objectBrains;
  // Pickup spawners, paired by position with the zone row's spawner rows.
  std::vector<world::ObjectSpawner*> itemInZones;
  // Table groups, paired by position with the record's table groups.
  std::vector<scene::TableZoneBehaviour*> tableZones;
  // Replaced at binding by the upgrade points among the zone's active children.
  std::vector<scene::BaseUpgradePoiBehaviour*> secretaryBehaviours;
  std::vector<stations::QueueTableController*> queueTableControllers;
  std::vector<stations::BusinessModelBrain*> businessModelBrains;
  std::vector<stations::BusinessModelBrain*> businessSellingModelBrains;
  std::vector<stations::BusinessModelBrain*> onlineOrderModelBrains;
  // Stations of other zones this zone serves too; appended to businessModelBrains at binding.
  std::vector<stations::BusinessModelBrain*> otherZonesBusinessModelBrains;
  engine::Transform* nurseIdlePoint = nullptr;
  glm::vec2 nurseIdleZone{0, 0};
  std::vector<scene::PhysicsDoorBehaviour*> physicsDoorBehaviours;
  scene::MoneyStackBehaviour* moneyStackBehaviour = nullptr;
  std::vector<ZonePurchaseCase> zonePurchaseCases;
  // The scene documents' form of the cases: places and zones paired by position.
  std::vector<engine::Transform*> zonePurchaseTransforms;
  std::vector<Zone*> linkedZones;
  render::VirtualCamera* zoneCam = nullptr;
  // Reported when the zone becomes buyable and when it is bought.
  std::optional<services::ProgressionEvent> optionalProgressionEvent;

  // Customers waiting to be picked up, front first.
  std::vector<engine::Ref<world::ObjectBrain>> waitingObjectList;
  // Where this zone's own pad stands; named by an open neighbour.
  engine::Transform* ZonePurchaseTransform = nullptr;
  ZoneData* zoneData = nullptr;

  // Hands the zone its saved record and its "Camera" row (null when the table has none for
  // the zone's index) with the services its points need; the level controller binds every
  // zone of the level before it initialises the first.
  virtual void BindData(ZoneData& data, const CameraRecord* cameraRecord,
                        di::Container& instantiator, economy::IWalletManager& walletManager,
                        di::SignalBus& signalBus);
  // Initialises the point: a zone that is (or later becomes) Opened initialises its components.
  virtual void Initialise();

  int ZoneID() const { return zoneData != nullptr ? zoneData->Id : -1; }
  bool IsPermanentOpened() const;
  // The zone row's customer and thief template ids (empty without a row).
  const std::vector<std::string>& Customers() const;
  const std::vector<std::string>& Thieves() const;
  int WaitingCustomerAmount() const { return static_cast<int>(waitingObjectList.size()); }
  const std::vector<world::HumanObjectBrain*>& ActiveWorkers() const { return activeWorkers_; }
  const std::vector<stations::BaseDispenser*>& Dispensers() const { return dispensers; }
  const std::vector<world::ObjectBrain*>& ObjectBrains() const { return objectBrains; }
  const std::vector<stations::BusinessModelBrain*>& BusinessModelBrains() const {
    return businessModelBrains;
  }
  const std::vector<stations::BusinessModelBrain*>& BusinessSellingModelBrains() const {
    return businessSellingModelBrains;
  }
  const std::vector<stations::BusinessModelBrain*>& OnlineOrderModelBrains() const {
    return onlineOrderModelBrains;
  }
  const std::vector<ZonePurchaseCase>& ZonePurchaseCases() const { return zonePurchaseCases; }
  const std::vector<scene::BaseUpgradePoiBehaviour*>& SecretaryBehaviours() const {
    return secretaryBehaviours;
  }
  const std::vector<stations::QueueTableController*>& QueueTables() const {
    return queueTableControllers;
  }
  const std::vector<world::ObjectBrain*>& ObjectDemandList() const;
  scene::MoneyStackBehaviour* MoneyStackBehaviour() const { return moneyStackBehaviour; }
  scene::ShipperCustomerSpawner* ShipperCustomerSpawner() const { return animalSpawner; }
  scene::HumanCustomerSpawner* HumanCustomerSpawner() const { return humanCustomerSpawner; }
  scene::HumanCustomerSpawner* ThiefSpawner() const { return thiefSpawner; }
  render::VirtualCamera* ZoneCam() const { return zoneCam; }
  // Made at binding; null before.
  scene::WorkerZoneController* GeneralWorkerZoneController() const {
    return workerZoneController_.get();
  }

  // At the front when high priority, else at the end; no check for duplicates.
  void AddWaitingCustomerObject(world::ObjectBrain* customer, bool isHighPriority);
  // Removes its first occurrence.
  void RemoveWaitingCustomerObject(world::ObjectBrain* customer);
  bool IsWaitingObject(const world::ObjectBrain* customer) const;
  // The first waiting customer that is not busy, or null.
  virtual world::ObjectBrain* GetFreeWaitingCustomerObject() const;

  // Actors and stations whose item demand workers may serve; a hub is registered once.
  void AddObjectDemand(world::ObjectBrain* demand);
  void RemoveObjectDemand(world::ObjectBrain* demand);
  // Some registered actor is not busy and still needs items.
  virtual bool HasObjectDemandedItem() const;
  // ... and some dispenser of the zone can give one of them now.
  virtual bool HasObjectRequiredItem();
  // A uniformly random registered actor that is not busy (needing items or not), or null.
  virtual world::ObjectBrain* GetObjectDemand();

  // Free tables: open, holding no animal and not busy; groups in zone order, tables in group
  // order.
  int GetFreeTablesAmount() const;
  virtual bool HasFreeTable() const;
  TableBehaviour* GetFreeTable() const;
  // A uniformly random free table, or null.
  virtual TableBehaviour* GetRandomFreeTable() const;

  // Around the nurses' idle point, at its height.
  virtual glm::vec3 GetNurseSpawnPosition() const;
  void AddActiveWorker(world::HumanObjectBrain* worker);

  // Searches over the item types of a requirement, in its order (only the ids count).
  // Some open dispenser supplies one of the items and can give it now.
  virtual bool HasAnySupplier(const world::RequirementMap& itemTypes);
  // The first (open dispenser, item id) that supplies an id, ids first; it may have nothing
  // ready. (null, "") when none.
  virtual std::pair<stations::BaseDispenser*, std::string> GetDispenser(
      const world::RequirementMap& itemTypes);
  // The open selling stations that sell an id of the requirement (ids first, then stations in
  // zone order).
  virtual std::vector<world::ObjectBrain*> GetBusinessModelsForCustomer(
      const world::RequirementMap& itemTypes) const;
  // The first of those that also has an item in stock, with its id; (null, "") when none.
  std::pair<stations::BusinessModelBrain*, std::string> GetReadyBusinessModelForCustomer(
      const world::RequirementMap& itemTypes) const;
  // The first open online-order station with the requirement's first id; (null, "") when none.
  virtual std::pair<world::ObjectBrain*, std::string> GetBusinessModelForShipper(
      const world::RequirementMap& itemTypes) const;
  // The tills of the open stations the zone serves (its own and the other zones' it serves).
  std::vector<stations::BusinessChargeItem*> GetAllActiveBusinessCharges() const;

  // Sends a courier of the zone's spawner to fetch the customer; a zone that dies first sends
  // none.
  virtual async::Task<> CallShipper(world::CustomerObjectBrain& customer);

  // Puts earned money on the zone's stack.
  void OnMoneyAdded(int amount);

  PurchaseAreaBehaviour* PurchaseAreaFactory() override;
  void OnPurchaseCompleted() override;
  void SetupUnlockState() override;
  void SetupOpenState() override;
  void OpenWithAnimation() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  // The zone's worker roster, made through the scene container.
  virtual std::unique_ptr<scene::WorkerZoneController> CreateWorkerZoneController(
      di::Container& instantiator, ZoneData& data);

 private:
  void InitializeComponents();
  void BindTableGroups(ZoneData& data);
  // Binds each dispenser to its saved record by its index in the zone.
  void BindDispensers(ZoneData& data, di::Container& instantiator);
  void BindStations(ZoneData& data);
  void BindUpgradePoints(ZoneData& data);
  void InitialiseItemSpawners();
  // Doors swing once the zone's components are in place, a frame after it opened.
  void EnableDoorsNextFrame();
  // Logs when a configured list and the list of records it is paired with differ in length.
  void CheckPairing(std::size_t configured, const char* configuredWhat, std::size_t records,
                    const char* recordsWhat) const;

  ZoneQueries queries_;
  std::vector<world::HumanObjectBrain*> activeWorkers_;
  std::unique_ptr<scene::WorkerZoneController> workerZoneController_;
  scene::ZoneOpenAnimation* zoneOpenAnimation_ = nullptr;
  economy::IWalletManager* walletManager_ = nullptr;
  di::SignalBus* signalBus_ = nullptr;
};
ZORREL_REFLECT_CLASS(Zone, (reflect::Base<BasePoiObject>), moneyStackBehaviour,
                     zonePurchaseTransforms, linkedZones, zoneCam, nurseIdlePoint, nurseIdleZone,
                     dispensers, objectBrains, itemInZones, tableZones, animalSpawner,
                     humanCustomerSpawner, thiefSpawner, queueTableControllers, businessModelBrains,
                     businessSellingModelBrains, onlineOrderModelBrains,
                     otherZonesBusinessModelBrains, physicsDoorBehaviours)

}  // namespace zorrel::scene
