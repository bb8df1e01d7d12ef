// The zone hub an actor belongs to: here, the list of customer animals waiting to be picked up
// and the zone's courier spawner. The rest of the zone arrives with the level.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace zorrel::world {
class ObjectBrain;
}
namespace zorrel::di {
class Container;
class SignalBus;
}  // namespace zorrel::di
namespace zorrel::economy {
class IWalletManager;
}
namespace zorrel::stations {
class BaseDispenser;
}

namespace zorrel::scene {

class ShipperCustomerSpawner;
class ZoneData;
struct CameraRecord;

class Zone : public engine::Component {
 public:
  ShipperCustomerSpawner* animalSpawner = nullptr;
  std::vector<world::ObjectBrain*> waitingObjectList;

  // At the front when high priority, else at the end; no check for duplicates.
  void AddWaitingCustomerObject(world::ObjectBrain* customer, bool isHighPriority);
  // Removes its first occurrence.
  void RemoveWaitingCustomerObject(world::ObjectBrain* customer);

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
  virtual std::pair<stations::BaseDispenser*, std::string> GetDispenser(
      const std::map<std::string, int>& itemTypes) {
    (void)itemTypes;
    return {nullptr, std::string()};
  }

  ZoneData* zoneData = nullptr;
};

}  // namespace zorrel::scene
