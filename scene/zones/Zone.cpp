#include "scene/zones/Zone.h"

#include <algorithm>

namespace zorrel::scene {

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

}  // namespace zorrel::scene
