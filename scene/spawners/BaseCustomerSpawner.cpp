#include "scene/spawners/BaseCustomerSpawner.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global()
         .Register<HumanCustomerSpawner>("HumanCustomerSpawner")
         .Field("spawnRadius", &HumanCustomerSpawner::spawnRadius),
     true);
}  // namespace

glm::vec3 BaseCustomerSpawner::GetRandomSpawnShipperPosition() const {
  engine::Random& random = engine::Random::Shared();
  return transform().position() + glm::vec3(random.Range(-spawnRadius, spawnRadius), 0,
                                            random.Range(-spawnRadius, spawnRadius));
}

}  // namespace zorrel::scene
