/*
 * Answers searches over the zone's lists by walking them afresh on each call, so nothing is cached
 * and a result holds only until a table, station or actor changes state. Two visitor helpers carry
 * the shared filters, one for free tables and one for open selling stations, and the public
 * searches differ in what their lambda collects and when it stops the walk. The demand list is the
 * only state kept here; actors enter and leave it through the add and remove calls, and the demand
 * searches read it.
 */
#include "scene/zones/ZoneQueries.h"

#include <algorithm>

#include "platform/engine/Random.h"
#include "scene/tables/TableBehaviour.h"
#include "scene/tables/TableZoneBehaviour.h"
#include "scene/zones/Zone.h"
#include "stations/business/BusinessChargeItem.h"
#include "stations/business/BusinessItemStorage.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/BusinessPurchaseObject.h"
#include "stations/dispensers/BaseDispenser.h"
#include "world/demands/IObjectDemand.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::scene {

namespace {
// The null test must stay first because the rest dereferences the table. An open table is still
// refused while an animal is placed on it or while it is busy.
bool IsFree(const TableBehaviour* table) {
  return table != nullptr && table->IsOpen() && !table->isAnimalPlaced && !table->IsBusy();
}
// A station without a purchase point counts as open.
bool IsOpenStation(const world::ObjectBrain* station) {
  // The station is dereferenced unchecked, so callers test it for null before calling.
  const auto* point = station->GetComponent<stations::BusinessPurchaseObject>();
  return point == nullptr || point->IsOpen();
}
bool IsFreeDemand(const world::ObjectBrain* brain) {
  return brain != nullptr && !brain->IsBusy();
}
// The free tables of the groups in order; `visit` answers true to stop.
template <class Visit>
void ForEachFreeTable(const std::vector<TableZoneBehaviour*>& groups, Visit visit) {
  // When the visitor answers true, the return leaves both loops, so later groups are not looked at
  // either.
  for (const TableZoneBehaviour* group : groups) {
    if (group == nullptr)
      continue;
    for (TableBehaviour* table : group->TableBehaviours()) {
      if (IsFree(table) && visit(*table))
        return;
    }
  }
}
// The open selling stations of each item type, item types first; `visit` answers true to stop.
template <class Visit>
void ForEachSellingStation(const std::vector<stations::BusinessModelBrain*>& stations,
                           const world::RequirementMap& itemTypes, Visit visit) {
  // With item types A and B, every open station selling A is visited before one selling B,
  // whatever their order in the station list. An empty map visits nothing.
  for (const auto& entry : itemTypes) {
    for (stations::BusinessModelBrain* station : stations) {
      if (station == nullptr || !IsOpenStation(station))
        continue;
      const auto* storage = station->GetComponent<stations::BusinessItemStorage>();
      // The visitor runs last in the condition, so it sees only stations whose storage holds the
      // wanted item type.
      if (storage != nullptr && storage->allowedItem == entry.first &&
          visit(*station, *storage, entry.first))
        return;
    }
  }
}
}  // namespace

world::ObjectBrain* ZoneQueries::GetFreeWaitingCustomerObject() const {
  // The list holds references that can turn null, so each is resolved once and tested before use.
  // The earliest entry that is not busy wins.
  for (const engine::Ref<world::ObjectBrain>& waiting : zone_.waitingObjectList) {
    world::ObjectBrain* customer = waiting.Get();
    if (customer != nullptr && !customer->IsBusy())
      return customer;
  }
  return nullptr;
}

void ZoneQueries::AddObjectDemand(world::ObjectBrain* demand) {
  // Null and duplicates are refused here, so one removal is enough to take an actor out and the
  // random pick does not favour an actor added twice.
  if (demand == nullptr || std::find(objectDemandList_.begin(), objectDemandList_.end(), demand) !=
                               objectDemandList_.end())
    return;
  objectDemandList_.push_back(demand);
}

// The list holds plain pointers and does not own the actors, so an actor has to be removed before
// it is destroyed. Removing one that is not listed does nothing.
void ZoneQueries::RemoveObjectDemand(world::ObjectBrain* demand) {
  auto found = std::find(objectDemandList_.begin(), objectDemandList_.end(), demand);
  if (found != objectDemandList_.end())
    objectDemandList_.erase(found);
}

bool ZoneQueries::HasObjectDemandedItem() const {
  return std::any_of(objectDemandList_.begin(), objectDemandList_.end(),
                     [](const world::ObjectBrain* brain) {
                       // An actor counts only when it is not busy and carries a demand that is
                       // still untreated.
                       const world::IObjectDemand* demand = world::DemandOf(brain);
                       return IsFreeDemand(brain) && demand != nullptr && !demand->IsTreated();
                     });
}

bool ZoneQueries::HasObjectRequiredItem() const {
  return std::any_of(objectDemandList_.begin(), objectDemandList_.end(),
                     [this](const world::ObjectBrain* brain) {
                       const world::IObjectDemand* demand = world::DemandOf(brain);
                       // The null test guards the two demand calls after it, and the supplier
                       // search comes last so that it runs only for actors that passed the rest.
                       return IsFreeDemand(brain) && demand != nullptr && !demand->IsTreated() &&
                              zone_.HasAnySupplier(demand->GetRequiredItems());
                     });
}

world::ObjectBrain* ZoneQueries::GetObjectDemand() const {
  const auto count =
      std::count_if(objectDemandList_.begin(), objectDemandList_.end(), IsFreeDemand);
  // Leaves before drawing, since there is no index to pick from an empty set.
  if (count == 0)
    return nullptr;
  int pick = engine::Random::Shared().Range(0, static_cast<int>(count));
  for (world::ObjectBrain* brain : objectDemandList_) {
    // The short circuit lowers pick for free actors only. With free, busy, free and a pick of 1,
    // the first lowers it to 0, the busy one is passed over and the third is returned.
    if (IsFreeDemand(brain) && pick-- == 0)
      return brain;
  }
  return nullptr;
}

int ZoneQueries::GetFreeTablesAmount() const {
  int count = 0;
  // Answering false each time keeps the walk going to the end, so every free table is counted.
  ForEachFreeTable(zone_.tableZones, [&count](TableBehaviour&) {
    ++count;
    return false;
  });
  return count;
}

TableBehaviour* ZoneQueries::GetFreeTable() const {
  TableBehaviour* found = nullptr;
  ForEachFreeTable(zone_.tableZones, [&found](TableBehaviour& table) {
    found = &table;
    return true;
  });
  return found;
}

TableBehaviour* ZoneQueries::GetRandomFreeTable() const {
  // The count and the walk below use the same filter and order, so an index below the count always
  // lands on a table.
  const int count = GetFreeTablesAmount();
  if (count == 0)
    return nullptr;
  int pick = engine::Random::Shared().Range(0, count);
  TableBehaviour* found = nullptr;
  ForEachFreeTable(zone_.tableZones, [&](TableBehaviour& table) {
    // With a pick of 2, the first two free tables lower it to 0 and the third is kept.
    if (pick-- > 0)
      return false;
    found = &table;
    return true;
  });
  return found;
}

bool ZoneQueries::HasAnySupplier(const world::RequirementMap& itemTypes) const {
  for (const auto& entry : itemTypes) {
    for (const stations::BaseDispenser* dispenser : zone_.dispensers) {
      // Stricter than GetDispenser: the dispenser must also be able to hand out the item at this
      // moment.
      if (dispenser != nullptr && dispenser->IsSupplyItem(entry.first) &&
          dispenser->CanPickItem(entry.first) && dispenser->IsOpen())
        return true;
    }
  }
  return false;
}

std::pair<stations::BaseDispenser*, std::string> ZoneQueries::GetDispenser(
    const world::RequirementMap& itemTypes) const {
  for (const auto& entry : itemTypes) {
    for (stations::BaseDispenser* dispenser : zone_.dispensers) {
      // CanPickItem is not asked, so this can return a dispenser while HasAnySupplier answers
      // false for the same items.
      if (dispenser != nullptr && dispenser->IsOpen() && dispenser->IsSupplyItem(entry.first))
        return {dispenser, entry.first};
    }
  }
  // Callers tell a miss by the null pointer; the string is then empty.
  return {nullptr, std::string()};
}

std::vector<world::ObjectBrain*> ZoneQueries::GetBusinessModelsForCustomer(
    const world::RequirementMap& itemTypes) const {
  std::vector<world::ObjectBrain*> found;
  ForEachSellingStation(zone_.businessSellingModelBrains, itemTypes,
                        [&found](stations::BusinessModelBrain& station,
                                 const stations::BusinessItemStorage&, const std::string&) {
                          // Keeps each station once, in the order it was first met.
                          if (std::find(found.begin(), found.end(), &station) == found.end())
                            found.push_back(&station);
                          return false;
                        });
  return found;
}

std::pair<stations::BusinessModelBrain*, std::string> ZoneQueries::GetReadyBusinessModelForCustomer(
    const world::RequirementMap& itemTypes) const {
  std::pair<stations::BusinessModelBrain*, std::string> ready{nullptr, std::string()};
  ForEachSellingStation(
      zone_.businessSellingModelBrains, itemTypes,
      [&ready](stations::BusinessModelBrain& station, const stations::BusinessItemStorage& storage,
               const std::string& itemType) {
        // An empty storage does not end the search: if the station for the first item type holds 0
        // and one for the second holds 3, the second is returned with its item type.
        if (storage.CurrentItemCount() <= 0)
          return false;
        ready = {&station, itemType};
        return true;
      });
  return ready;
}

std::pair<world::ObjectBrain*, std::string> ZoneQueries::GetBusinessModelForShipper(
    const world::RequirementMap& itemTypes) const {
  // Guards the begin() dereference below, which needs at least one entry.
  if (itemTypes.empty())
    return {nullptr, std::string()};
  for (stations::BusinessModelBrain* station : zone_.onlineOrderModelBrains) {
    // The station's own item is not compared; the first open station is paired with the first key
    // of the map.
    if (station != nullptr && IsOpenStation(station))
      return {station, itemTypes.begin()->first};
  }
  return {nullptr, std::string()};
}

std::vector<stations::BusinessChargeItem*> ZoneQueries::GetAllActiveBusinessCharges() const {
  std::vector<stations::BusinessChargeItem*> charges;
  for (stations::BusinessModelBrain* station : zone_.businessModelBrains) {
    if (station == nullptr || !IsOpenStation(station))
      continue;
    // An open station without a charge component is left out, so the result holds no null.
    if (auto* charge = station->GetComponent<stations::BusinessChargeItem>())
      charges.push_back(charge);
  }
  return charges;
}

}  // namespace zorrel::scene
