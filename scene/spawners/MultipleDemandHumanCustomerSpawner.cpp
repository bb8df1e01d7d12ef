/*
 * Builds demands of several items at once, for walk-in visitors and for online orders. The first
 * spawner draws a count for each row, removes the empty ones and passes the map to the overload
 * that takes requirements. The online one has no timed loop: BindData draws an order from the
 * opened items, SpawnRandomCustomer gives it to the single courier, and each completed order
 * causes a new one to be drawn.
 */
#include "scene/spawners/MultipleDemandHumanCustomerSpawner.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/reflection/ContainerUtils.h"
#include "platform/di/Container.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "scene/blueprint/BusinessModelRecord.h"
#include "scene/items/ItemController.h"
#include "world/demands/IInputRequirement.h"
#include "world/demands/IObjectDemand.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<MultipleDemandHumanCustomerSpawner>(),
     engine::ComponentRegistry::Global().Register<OnlineOrderCustomerSpawner>(), true);
}  // namespace

async::Task<world::ObjectBrain*> MultipleDemandHumanCustomerSpawner::SpawnCustomerWithDemand() {
  if (!CheckOnce(!demandInfos.empty(), "No demand rows were found"))
    co_return nullptr;
  world::RequirementMap requirements = GetInputRequirements();
  // A row may have a minimum of 0, so a draw can be empty: counts of 0 and 2 leave only the second
  // item. If nothing is left, the overload receives an empty map and spawns nobody.
  erase_if(requirements, [](const auto& entry) { return entry.second <= 0; });
  co_return co_await SpawnCustomerWithDemand(std::move(requirements));
}

world::RequirementMap MultipleDemandHumanCustomerSpawner::GetRandomInputRequirements() {
  world::RequirementMap requirements;
  // If an item is listed twice, try_emplace keeps the count drawn for its first row.
  for (const DemandInfo& row : demandInfos)
    requirements.try_emplace(row.RequiredItem, DrawCount(row.ValueRange));
  return requirements;
}

// Replaces the base loop with nothing, so Initialise starts no timer here and IsAutoSpawning stays
// false.
async::Task<> OnlineOrderCustomerSpawner::StartAutoSpawn(float /*delay*/) {
  co_return;
}

// The isItemOpened callback, when set, decides alone. Otherwise an item counts as closed if there
// is no item controller or the controller has no data for it.
bool OnlineOrderCustomerSpawner::IsOpened(const std::string& itemType) const {
  if (isItemOpened)
    return isItemOpened(itemType);
  if (itemController == nullptr)
    return false;
  const ItemData* data = itemController->GetItemData(itemType);
  return data != nullptr && data->IsOpened.Value();
}

world::RequirementMap OnlineOrderCustomerSpawner::GetRandomInputRequirements() {
  // Fisher-Yates on the shared generator, in place as the rows are kept shuffled.
  engine::Random& random = engine::Random::Shared();
  // The upper bound is excluded, hence i + 1, which lets a row stay where it is. With three rows,
  // i = 2 picks from 0 to 2 and i = 1 from 0 to 1.
  for (int i = static_cast<int>(demandInfos.size()) - 1; i > 0; --i)
    std::swap(demandInfos[i], demandInfos[random.Range(0, i + 1)]);
  // Without a bound record the limit is 0 and the order comes out empty.
  const int most = onlineOrderRecord != nullptr ? onlineOrderRecord->OnlineOrderMaxItemDemand : 0;
  world::RequirementMap order;
  for (const DemandInfo& row : demandInfos) {
    // Closed items do not use up the limit: with a limit of 2 and a shuffled list of one closed
    // and three open items, the first two open ones are taken.
    if (static_cast<int>(order.size()) >= most)
      break;
    if (IsOpened(row.RequiredItem))
      order.try_emplace(row.RequiredItem, DrawCount(row.ValueRange));
  }
  return order;
}

void OnlineOrderCustomerSpawner::BindData(const OnlineOrderRecord& record) {
  if (itemController == nullptr) {
    try {
      // A logic_error here leaves the controller null, and IsOpened then relies on isItemOpened or
      // answers false.
      itemController = core::ContainerUtils::GetCurrentContainer().TryResolve<ItemController>();
    } catch (const std::logic_error&) {
    }
  }
  // Stored before the draw below, which reads its item limit. Only the address is kept, so the
  // record must outlive its use here.
  onlineOrderRecord = &record;
  inputRequirements_ = std::make_shared<world::RequirementMap>(GetRandomInputRequirements());
  // Drops the subscription of an earlier binding first, so it does not linger when the current
  // courier is missing or has no demand controller.
  treatedAll_ = {};
  world::IInputRequirement* demand = nullptr;
  if (shipperBrain != nullptr && shipperBrain->TryGetController(demand)) {
    treatedAll_ = demand->OnTreatedAllRequirements().Subscribe(
        // A fresh map: the courier's finished order is not refilled behind its back.
        [this] {
          inputRequirements_ =
              std::make_shared<world::RequirementMap>(GetRandomInputRequirements());
        });
  }
}

// Hands out the one courier instead of a pooled copy, so neither the template lists nor the pool
// are used; without a courier the result is null and nothing is counted.
async::Task<world::ObjectBrain*> OnlineOrderCustomerSpawner::SpawnRandomCustomer() {
  if (shipperBrain == nullptr)
    co_return nullptr;
  world::IInputRequirement* input = nullptr;
  if (shipperBrain->TryGetController(input))
    input->SetInputRequirements(inputRequirements_);
  world::IObjectDemand* demand = nullptr;
  if (shipperBrain->TryGetController(demand))
    demand->ShowIndicator();
  AddWaitingCustomer();
  co_return shipperBrain;
}

void OnlineOrderCustomerSpawner::OnDestroy() {
  // The handler captures this spawner, so it is released before the parent's teardown.
  treatedAll_ = {};
  MultipleDemandHumanCustomerSpawner::OnDestroy();
}

}  // namespace zorrel::scene
