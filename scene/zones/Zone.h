// A zone of a level: a purchasable point over the zone's saved record and the hub of everything
// placed in it (dispensers, stations, tables, actors, its money stack, the places of its
// neighbours' pads, its camera). It answers the searches actors make for their next target and
// fires UnlockZoneSignal when it is bought.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "scene/points/BasePoiObject.h"
#include "scene/records/LevelProgressionData.h"

namespace zorrel::world {
class ObjectBrain;
class CustomerObjectBrain;
}  // namespace zorrel::world
namespace zorrel::stations {
class BaseDispenser;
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

  MoneyStackBehaviour* moneyStackBehaviour = nullptr;
  std::vector<ZonePurchaseCase> zonePurchaseCases;
  // The scene documents' form of the cases: places and zones paired by position.
  std::vector<engine::Transform*> zonePurchaseTransforms;
  std::vector<Zone*> linkedZones;
  render::VirtualCamera* zoneCam = nullptr;
  // Where this zone's own pad stands; named by an open neighbour.
  engine::Transform* ZonePurchaseTransform = nullptr;

  ShipperCustomerSpawner* animalSpawner = nullptr;
  HumanCustomerSpawner* humanCustomerSpawner = nullptr;
  std::vector<world::ObjectBrain*> waitingObjectList;
  // The zone's own brains (queue tables among them), its business stations, its selling and
  // online-order stations, its dispensers and its treatment tables, in zone order.
  std::vector<world::ObjectBrain*> objectBrains;
  std::vector<world::ObjectBrain*> businessModelBrains;
  std::vector<world::ObjectBrain*> businessSellingModelBrains;
  std::vector<world::ObjectBrain*> onlineOrderModelBrains;
  std::vector<stations::BaseDispenser*> dispensers;
  // The zone's queue tables (their hubs are among objectBrains).
  std::vector<stations::QueueTableController*> queueTableControllers;
  std::vector<TableBehaviour*> tables;
  engine::Transform* nurseIdlePoint = nullptr;
  glm::vec2 nurseIdleZone{0, 0};

  // At the front when high priority, else at the end; no check for duplicates.
  void AddWaitingCustomerObject(world::ObjectBrain* customer, bool isHighPriority);
  // Removes its first occurrence.
  void RemoveWaitingCustomerObject(world::ObjectBrain* customer);

  // Actors and stations whose item demand workers may serve; a hub is registered once.
  void AddObjectDemand(world::ObjectBrain* demand);
  void RemoveObjectDemand(world::ObjectBrain* demand);
  const std::vector<world::ObjectBrain*>& ObjectDemandList() const { return objectDemandList_; }
  const std::vector<stations::QueueTableController*>& QueueTables() const {
    return queueTableControllers;
  }

  // The first waiting customer that is not busy, or null.
  virtual world::ObjectBrain* GetFreeWaitingCustomerObject() const;
  // Some open table holds no animal and is not busy.
  virtual bool HasFreeTable() const;
  // A uniformly random free table, or null.
  virtual TableBehaviour* GetRandomFreeTable() const;
  // Around the nurses' idle point, at its height.
  virtual glm::vec3 GetNurseSpawnPosition() const;
  // The first (open dispenser, item id) that supplies an id of the map, ids in map order.
  virtual std::pair<stations::BaseDispenser*, std::string> GetDispenser(
      const std::map<std::string, int>& itemTypes);
  // The open selling stations that sell an id of the map (ids in map order, stations in zone
  // order).
  virtual std::vector<world::ObjectBrain*> GetBusinessModelsForCustomer(
      const std::map<std::string, int>& itemTypes) const;
  // The first open online-order station with the map's first id; (null, "") when none.
  virtual std::pair<world::ObjectBrain*, std::string> GetBusinessModelForShipper(
      const std::map<std::string, int>& itemTypes) const;
  // Sends a courier for the customer (the caller does not wait).
  virtual void CallShipper(world::CustomerObjectBrain& customer);

  // Hands the zone its saved record and its "Camera" row (null when the table has none for
  // the zone's index) with the services its points need; the level controller binds every
  // zone of the level before it initialises the first.
  virtual void BindData(ZoneData& data, const CameraRecord* cameraRecord,
                        di::Container& instantiator, economy::IWalletManager& walletManager,
                        di::SignalBus& signalBus);
  // Initialises the point: a zone that is (or later becomes) Opened initialises its components.
  virtual void Initialise();
  int ZoneID() const { return zoneData != nullptr ? zoneData->Id : -1; }
  MoneyStackBehaviour* MoneyStack() const { return moneyStackBehaviour; }
  render::VirtualCamera* ZoneCam() const { return zoneCam; }
  // Puts earned money on the zone's stack.
  void OnMoneyAdded(int amount);

  PurchaseAreaBehaviour* PurchaseAreaFactory() override;
  void OnPurchaseCompleted() override;
  void SetupUnlockState() override;
  void SetupOpenState() override;
  void OpenWithAnimation() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // The level-wide searches ask every zone in turn. `itemTypes` maps an item type to a count.
  virtual bool HasObjectRequiredItem() { return false; }
  virtual world::ObjectBrain* GetObjectDemand() { return nullptr; }
  virtual bool HasAnySupplier(const std::map<std::string, int>& itemTypes) {
    (void)itemTypes;
    return false;
  }

  ZoneData* zoneData = nullptr;

 private:
  void InitializeComponents();
  // Binds each dispenser to its saved record by its index in the zone.
  void BindDispensers(ZoneData& data);

  std::vector<world::ObjectBrain*> objectDemandList_;
  economy::IWalletManager* walletManager_ = nullptr;
  di::SignalBus* signalBus_ = nullptr;
};

}  // namespace zorrel::scene
