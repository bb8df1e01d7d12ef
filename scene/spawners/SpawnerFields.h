// The template fields every shopper spawner registers, for the spawner sources' registrations.
#pragma once

#include "platform/engine/ComponentRegistry.h"
#include "scene/spawners/BaseCustomerSpawner.h"

namespace zorrel::scene {

// Registers T under the given name together with the fields shared by the shopper spawners, and
// returns the result of the last Field call so a caller can go on from it. T must expose each of
// these members, its own or inherited.
template <class T>
auto RegisterHumanSpawner(const char* name) {
  return engine::ComponentRegistry::Global()
      .Register<T>(name)
      .Field("spawnDurationRange", &T::spawnDurationRange)
      .Field("maxWaitingCustomer", &T::maxWaitingCustomer)
      .Field("spawnPoint", &T::spawnPoint)
      .Field("spawnRadius", &T::spawnRadius)
      .Field("defaultDelay", &T::defaultDelay)
      .Field("customerSpawnerType", &T::customerSpawnerType)
      .Field("customerTemplates", &T::customerTemplates)
      .Field("thiefTemplates", &T::thiefTemplates)
      .Field("demandInfos", &T::demandInfos);
}

}  // namespace zorrel::scene
