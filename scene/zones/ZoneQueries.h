// The searches a zone answers for the actors and stations in it: its free tables, the customers
// waiting to be picked up, the actors that need items, the dispensers that supply them, the
// selling and online-order stations, and the tills. They read the zone's configured lists as they
// stand, so each search sees the stations bought since the last one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "world/demands/IInputRequirement.h"

namespace zorrel::world {
class ObjectBrain;
}
namespace zorrel::stations {
class BaseDispenser;
class BusinessChargeItem;
class BusinessModelBrain;
}  // namespace zorrel::stations

namespace zorrel::scene {

class TableBehaviour;
class Zone;

class ZoneQueries {
 public:
  explicit ZoneQueries(Zone& zone) : zone_(zone) {}
  ZoneQueries(const ZoneQueries&) = delete;
  ZoneQueries& operator=(const ZoneQueries&) = delete;

  world::ObjectBrain* GetFreeWaitingCustomerObject() const;

  void AddObjectDemand(world::ObjectBrain* demand);
  void RemoveObjectDemand(world::ObjectBrain* demand);
  const std::vector<world::ObjectBrain*>& ObjectDemandList() const { return objectDemandList_; }
  bool HasObjectDemandedItem() const;
  // Asks the zone's own supplier search, so a zone that answers it differently is heard.
  bool HasObjectRequiredItem() const;
  world::ObjectBrain* GetObjectDemand() const;

  int GetFreeTablesAmount() const;
  TableBehaviour* GetFreeTable() const;
  TableBehaviour* GetRandomFreeTable() const;

  bool HasAnySupplier(const world::RequirementMap& itemTypes) const;
  std::pair<stations::BaseDispenser*, std::string> GetDispenser(
      const world::RequirementMap& itemTypes) const;
  std::vector<world::ObjectBrain*> GetBusinessModelsForCustomer(
      const world::RequirementMap& itemTypes) const;
  std::pair<stations::BusinessModelBrain*, std::string> GetReadyBusinessModelForCustomer(
      const world::RequirementMap& itemTypes) const;
  std::pair<world::ObjectBrain*, std::string> GetBusinessModelForShipper(
      const world::RequirementMap& itemTypes) const;
  std::vector<stations::BusinessChargeItem*> GetAllActiveBusinessCharges() const;

 private:
  Zone& zone_;
  std::vector<world::ObjectBrain*> objectDemandList_;
};

}  // namespace zorrel::scene
