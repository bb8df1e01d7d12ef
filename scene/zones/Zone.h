// The zone hub an actor belongs to: the customer animals waiting to be picked up, the zone's
// courier and shopper spawners, its tables, dispensers and stations, and the searches actors
// make for their next target. The rest of the zone arrives with the level.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace zorrel::world {
class ObjectBrain;
class CustomerObjectBrain;
}  // namespace zorrel::world
namespace zorrel::stations {
class BaseDispenser;
}
namespace zorrel::di {
class Container;
class SignalBus;
}  // namespace zorrel::di
namespace zorrel::economy {
class IWalletManager;
}

namespace zorrel::scene {

class ShipperCustomerSpawner;
class HumanCustomerSpawner;
class TableBehaviour;
class ZoneData;
struct CameraRecord;

class Zone : public engine::Component {
 public:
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
  std::vector<TableBehaviour*> tables;
  engine::Transform* nurseIdlePoint = nullptr;
  glm::vec2 nurseIdleZone{0, 0};

  // At the front when high priority, else at the end; no check for duplicates.
  void AddWaitingCustomerObject(world::ObjectBrain* customer, bool isHighPriority);
  // Removes its first occurrence.
  void RemoveWaitingCustomerObject(world::ObjectBrain* customer);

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
  virtual void Initialise() {}

  // The level-wide searches ask every zone in turn. `itemTypes` maps an item type to a count.
  virtual bool HasObjectRequiredItem() { return false; }
  virtual world::ObjectBrain* GetObjectDemand() { return nullptr; }
  virtual bool HasAnySupplier(const std::map<std::string, int>& itemTypes) {
    (void)itemTypes;
    return false;
  }

  ZoneData* zoneData = nullptr;
};

}  // namespace zorrel::scene
