#include "scene/zones/Zone.h"

#include <algorithm>

#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "scene/points/BasePoiObject.h"
#include "scene/tables/TableBehaviour.h"
#include "stations/business/BusinessPurchaseObject.h"
#include "stations/dispensers/BaseDispenser.h"
#include "stations/queue/QueueTableController.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::scene {

namespace {
bool IsFree(const TableBehaviour* table) {
  return table != nullptr && table->IsOpen() && !table->isAnimalPlaced && !table->IsBusy();
}
// A station without a purchase point counts as open.
bool IsOpenStation(const world::ObjectBrain* station) {
  const auto* point = station->GetComponent<stations::BusinessPurchaseObject>();
  return point == nullptr || point->IsOpen();
}
}  // namespace

void Zone::BindData(ZoneData& data, const CameraRecord* cameraRecord, di::Container& instantiator,
                    economy::IWalletManager& walletManager, di::SignalBus& signalBus) {
  (void)cameraRecord;
  (void)instantiator;
  (void)walletManager;
  (void)signalBus;
  zoneData = &data;
}

void Zone::AddWaitingCustomerObject(world::ObjectBrain* customer, bool isHighPriority) {
  if (isHighPriority) {
    waitingObjectList.insert(waitingObjectList.begin(), customer);
  } else {
    waitingObjectList.push_back(customer);
  }
}

void Zone::RemoveWaitingCustomerObject(world::ObjectBrain* customer) {
  auto found = std::find(waitingObjectList.begin(), waitingObjectList.end(), customer);
  if (found != waitingObjectList.end())
    waitingObjectList.erase(found);
}

world::ObjectBrain* Zone::GetFreeWaitingCustomerObject() const {
  for (world::ObjectBrain* customer : waitingObjectList) {
    if (customer != nullptr && !customer->IsBusy())
      return customer;
  }
  return nullptr;
}

bool Zone::HasFreeTable() const {
  return std::any_of(tables.begin(), tables.end(), IsFree);
}

TableBehaviour* Zone::GetRandomFreeTable() const {
  int count = 0;
  for (const TableBehaviour* table : tables)
    count += IsFree(table) ? 1 : 0;
  if (count == 0)
    return nullptr;
  int pick = engine::Random::Shared().Range(0, count);
  for (TableBehaviour* table : tables) {
    if (IsFree(table) && pick-- == 0)
      return table;
  }
  return nullptr;
}

glm::vec3 Zone::GetNurseSpawnPosition() const {
  const glm::vec3 origin = nurseIdlePoint != nullptr ? nurseIdlePoint->position() : glm::vec3(0);
  return origin + glm::vec3(engine::Random::Shared().Range(-nurseIdleZone.x, nurseIdleZone.x), 0,
                            engine::Random::Shared().Range(-nurseIdleZone.y, nurseIdleZone.y));
}

std::pair<stations::BaseDispenser*, std::string> Zone::GetDispenser(
    const std::map<std::string, int>& itemTypes) {
  for (const auto& [itemType, count] : itemTypes) {
    for (stations::BaseDispenser* dispenser : dispensers) {
      if (dispenser != nullptr && dispenser->IsOpen() && dispenser->SuppliesItem(itemType))
        return {dispenser, itemType};
    }
  }
  return {nullptr, std::string()};
}

std::vector<world::ObjectBrain*> Zone::GetBusinessModelsForCustomer(
    const std::map<std::string, int>& itemTypes) const {
  std::vector<world::ObjectBrain*> found;
  for (const auto& [itemType, count] : itemTypes) {
    for (world::ObjectBrain* station : businessSellingModelBrains) {
      if (station == nullptr || !IsOpenStation(station))
        continue;
      const auto* queue = station->GetController<stations::QueueTableController>();
      if (queue != nullptr && queue->allowedItem == itemType &&
          std::find(found.begin(), found.end(), station) == found.end())
        found.push_back(station);
    }
  }
  return found;
}

std::pair<world::ObjectBrain*, std::string> Zone::GetBusinessModelForShipper(
    const std::map<std::string, int>& itemTypes) const {
  if (itemTypes.empty())
    return {nullptr, std::string()};
  for (world::ObjectBrain* station : onlineOrderModelBrains) {
    if (station != nullptr && IsOpenStation(station))
      return {station, itemTypes.begin()->first};
  }
  return {nullptr, std::string()};
}

void Zone::CallShipper(world::CustomerObjectBrain& /*customer*/) {
  // The courier spawner sends one with the level's spawners.
}

}  // namespace zorrel::scene
