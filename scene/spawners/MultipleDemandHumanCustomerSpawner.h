// Shopper spawners whose visitors ask for every item of the rows at once, and the online-order
// spawner, which spawns nothing but hands the next order to its station's one fixed courier.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "scene/spawners/BaseCustomerSpawner.h"

namespace zorrel::scene {

class ItemController;
struct OnlineOrderRecord;

class MultipleDemandHumanCustomerSpawner : public HumanCustomerSpawner {
 public:
  using HumanCustomerSpawner::SpawnCustomerWithDemand;
  // No navigation test here.
  async::Task<world::ObjectBrain*> SpawnCustomerWithDemand() override;
  world::RequirementMap GetInputRequirements() { return GetRandomInputRequirements(); }
  // Every row once, in row order (rows hold distinct items after BindData).
  virtual world::RequirementMap GetRandomInputRequirements();
};
ZORREL_REFLECT_CLASS(MultipleDemandHumanCustomerSpawner, (reflect::Base<HumanCustomerSpawner>))

class OnlineOrderCustomerSpawner : public MultipleDemandHumanCustomerSpawner {
 public:
  // Set in the editor: the station's courier, never spawned or recycled.
  world::ObjectBrain* shipperBrain = nullptr;
  const OnlineOrderRecord* onlineOrderRecord = nullptr;
  // From the scene's container; tests may set it or `isItemOpened`.
  ItemController* itemController = nullptr;
  std::function<bool(const std::string&)> isItemOpened;

  const std::shared_ptr<world::RequirementMap>& InputRequirements() const {
    return inputRequirements_;
  }

  // Never runs the loop.
  async::Task<> StartAutoSpawn(float delay) override;
  // Hands the next order to the courier and shows it; completes at once with the courier.
  async::Task<world::ObjectBrain*> SpawnRandomCustomer() override;
  // Up to the row's most items of distinct opened items, chosen at random among the rows.
  world::RequirementMap GetRandomInputRequirements() override;
  void BindData(const OnlineOrderRecord& record);

  void OnDestroy() override;

 private:
  bool IsOpened(const std::string& itemType) const;

  std::shared_ptr<world::RequirementMap> inputRequirements_ =
      std::make_shared<world::RequirementMap>();
  Subscription treatedAll_;
};
ZORREL_REFLECT_CLASS(OnlineOrderCustomerSpawner,
                     (reflect::Base<MultipleDemandHumanCustomerSpawner>), shipperBrain)

}  // namespace zorrel::scene
