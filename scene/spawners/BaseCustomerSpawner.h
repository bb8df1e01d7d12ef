// What the zone's spawners share: the point visitors arrive at and leave by, and the timed loop
// that keeps visitors coming while there is room for them. Visitors are pooled copies of
// templates named by key; each spawned one is initialised in the spawner's zone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/async/Task.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "world/demands/IInputRequirement.h"

namespace zorrel::world {
class ObjectBrain;
}
namespace zorrel::core {
class ObjectPoolManager;
}

namespace zorrel::scene {

class Zone;
class ICustomerSpawnerRecord;

struct SimpleFloatRange {
  float min = 0;
  float max = 0;
};
ZORREL_REFLECT(SimpleFloatRange, min, max)

struct SimpleIntRange {
  int min = 0;
  int max = 0;
};
ZORREL_REFLECT(SimpleIntRange, min, max)

enum class CustomerSpawnerType { Customer = 0, Thief = 1 };
ZORREL_REFLECT_ENUM(CustomerSpawnerType, Customer, Thief)

class BaseCustomerSpawner : public engine::Component {
 public:
  // Configured in the template.
  SimpleFloatRange spawnDurationRange{2, 4};
  int maxWaitingCustomer = 7;
  engine::Transform* spawnPoint = nullptr;
  float spawnRadius = 1;
  float defaultDelay = 3;
  CustomerSpawnerType customerSpawnerType = CustomerSpawnerType::Customer;
  std::vector<std::string> customerTemplates;
  std::vector<std::string> thiefTemplates;
  // From the scene's container at Initialise; tests may set it.
  core::ObjectPoolManager* objectPoolManager = nullptr;

  scene::Zone* Zone() const { return zone_; }
  bool IsAutoSpawning() const { return cancellationTokenSource_ != nullptr; }

  virtual void Initialise(scene::Zone* zone);
  virtual void DisableAutoSpawn();
  virtual async::Task<> StartAutoSpawn(float delay);
  virtual bool CanSpawnNewCustomer();
  virtual async::Task<world::ObjectBrain*> SpawnRandomCustomer();
  virtual async::Task<world::ObjectBrain*> SpawnRandomHuman(std::vector<std::string> templates);
  virtual async::Task<world::ObjectBrain*> SpawnCustomerWithDemand();

  // The spawn point plus a random offset in [-radius, radius] on X and on Z.
  glm::vec3 GetRandomSpawnShipperPosition() const;

  // Spawns of this spawner whose template is still loading.
  int PendingSpawns() const { return pendingSpawns_; }

  void OnDestroy() override;

 protected:
  // One pooled copy of the template; null when the key is unknown or the load failed.
  virtual async::Task<engine::GameObject*> SpawnFromPool(std::string key, glm::vec3 position,
                                                         glm::quat rotation);
  // Logs the message once per spawner and answers false; true when `ok`.
  bool CheckOnce(bool ok, const char* what);

  scene::Zone* zone_ = nullptr;
  int pendingSpawns_ = 0;
  // Tied to the spawner's lifetime: a visitor arriving after it is gone goes back to its pool.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 private:
  async::Task<> SpawnLoop(CancellationToken token);
  async::Task<> RunSpawn();

  std::unique_ptr<CancellationSource> cancellationTokenSource_;
  std::vector<std::string> logged_;
};
ZORREL_REFLECT(BaseCustomerSpawner, spawnDurationRange, maxWaitingCustomer, spawnPoint, spawnRadius,
               defaultDelay, customerSpawnerType, customerTemplates, thiefTemplates)

// One demand row of a shopper or thief spawner.
struct DemandInfo {
  std::string RequiredItem;
  SimpleIntRange ValueRange;
};
ZORREL_REFLECT(DemandInfo, RequiredItem, ValueRange)

// The spawner of the zone's shoppers and thieves: each visitor is given a list of items drawn
// from its rows and counted as waiting until it is treated or leaves.
class HumanCustomerSpawner : public BaseCustomerSpawner {
 public:
  std::vector<DemandInfo> demandInfos;
  int currentWaitingCustomer = 0;
  EventSink<> OnAddedCustomer() { return onAddedCustomer_.Sink(); }
  EventSink<> OnRemovedCustomer() { return onRemovedCustomer_.Sink(); }

  bool CanSpawnNewCustomer() override;
  async::Task<world::ObjectBrain*> SpawnCustomerWithDemand() override;
  // Rows with an unknown item (when `isKnownItem` is given), a negative minimum or a maximum
  // below the minimum are dropped (logged); a repeated item keeps its first row.
  void BindData(const ICustomerSpawnerRecord& record);
  async::Task<world::ObjectBrain*> SpawnCustomerWithDemand(world::RequirementMap requirements);
  void AddWaitingCustomer();
  void RemoveWaitingCustomer();

  // Answers whether an item id exists; rows naming others are dropped at BindData.
  std::function<bool(const std::string&)> isKnownItem;

  void OnDestroy() override;

 protected:
  // Count from an integer draw over [min, max), min itself for an empty range.
  static int DrawCount(const SimpleIntRange& range);

 private:
  Event<> onAddedCustomer_;
  Event<> onRemovedCustomer_;
  // A visitor counted as waiting until it is treated or, if earlier, recycled.
  struct Visitor {
    bool counted = false;
    bool done = false;
    Subscription stateChanged;
    Subscription recycled;
  };
  void Release(Visitor& visitor);
  void DropFinishedVisitors();

  std::vector<std::unique_ptr<Visitor>> visitors_;
};
ZORREL_REFLECT_CLASS(HumanCustomerSpawner, (reflect::Base<BaseCustomerSpawner>), demandInfos)

}  // namespace zorrel::scene
