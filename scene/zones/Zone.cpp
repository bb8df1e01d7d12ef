#include "scene/zones/Zone.h"

#include <algorithm>

namespace zorrel::scene {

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
