/*
 * Gives each spawned visitor a demand and tracks how many are still waiting. BindData fills the
 * templates, the limit and the demand rows; the parameterless SpawnCustomerWithDemand draws one
 * row and a count, and the overload spawns the visitor, hands it the demand and sends it to the
 * store. A Visitor record then listens for treatment and recycling, and whichever comes first
 * lowers the waiting count.
 */
#include <algorithm>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "scene/blueprint/IPurchaseObjectRecord.h"
#include "scene/level/NavMeshController.h"
#include "scene/spawners/BaseCustomerSpawner.h"
#include "world/demands/IInputRequirement.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::scene {

// The upper bound is excluded: a range of 2 to 5 yields 2, 3 or 4.
int HumanCustomerSpawner::DrawCount(const SimpleIntRange& range) {
  return engine::Random::Shared().Range(range.min, range.max);
}

bool HumanCustomerSpawner::CanSpawnNewCustomer() {
  // Unlike the base check, this ignores the zone and its tables. With a maximum of 7, five waiting
  // and two loading already close the door.
  return currentWaitingCustomer + pendingSpawns_ < maxWaitingCustomer;
}

void HumanCustomerSpawner::BindData(const ICustomerSpawnerRecord& record) {
  customerTemplates = record.GetCustomers();
  // A negative limit becomes 0, which blocks spawning altogether.
  maxWaitingCustomer = std::max(record.GetMaxQueuingCustomers(), 0);
  demandInfos.clear();
  for (const CustomerDemandInfoRecord& row : record.GetDemandInfoRecords()) {
    // The first failing test names the fault. isKnownItem has to be set before this call to have
    // any effect, and repeats are sought only among kept rows, so a valid row may follow a dropped
    // one for the same item.
    const char* fault = nullptr;
    if (isKnownItem && !isKnownItem(row.DemandItemId))
      fault = "names an unknown item";
    else if (row.MinDemandNum < 0)
      fault = "has a negative MinDemandNum";
    else if (row.MaxDemandNum < row.MinDemandNum)
      fault = "has MaxDemandNum below MinDemandNum";
    else if (std::any_of(demandInfos.begin(), demandInfos.end(), [&](const DemandInfo& kept) {
               return kept.RequiredItem == row.DemandItemId;
             }))
      fault = "repeats an item";
    if (fault != nullptr) {
      engine::Debug::LogError(fmt::format("[HumanCustomerSpawner] demand row {0} {1}; dropped",
                                          row.DemandItemId, fault));
      continue;
    }
    demandInfos.push_back({row.DemandItemId, {row.MinDemandNum, row.MaxDemandNum}});
  }
}

async::Task<world::ObjectBrain*> HumanCustomerSpawner::SpawnCustomerWithDemand() {
  if (!NavMeshController::IsNavMeshCalculated())
    co_return nullptr;
  if (!CheckOnce(!demandInfos.empty(), "No demand rows were found"))
    co_return nullptr;
  const DemandInfo& row =
      demandInfos[engine::Random::Shared().Range(0, static_cast<int>(demandInfos.size()))];
  const int count = DrawCount(row.ValueRange);
  if (count <= 0)
    co_return nullptr;  // an empty demand spawns nothing
  // Copies the item id into a map of its own, so the demand no longer depends on the row while the
  // visitor loads.
  world::RequirementMap requirements{{row.RequiredItem, count}};
  co_return co_await SpawnCustomerWithDemand(std::move(requirements));
}

async::Task<world::ObjectBrain*> HumanCustomerSpawner::SpawnCustomerWithDemand(
    world::RequirementMap requirements) {
  if (requirements.empty())
    co_return nullptr;
  const std::shared_ptr<bool> alive = alive_;
  auto spawning = SpawnRandomCustomer();
  world::ObjectBrain* brain = co_await std::move(spawning);
  if (brain == nullptr)
    co_return nullptr;
  if (!*alive) {
    brain->Destroy();
    co_return nullptr;
  }
  world::IInputRequirement* input = nullptr;
  if (!brain->TryGetController(input)) {
    brain->Destroy();
    co_return brain;
  }
  // The demand is in place before the state changes, so whatever reacts to GoToStore can already
  // read it.
  input->SetInputRequirements(std::make_shared<world::RequirementMap>(std::move(requirements)));
  brain->GetObjectStateMachineController().SetState(world::ObjectState::GoToStore);
  DropFinishedVisitors();
  // Each record is allocated separately because the handlers below keep a reference to it; its
  // address must hold when the vector grows or drops other entries.
  auto& visitor = *visitors_.emplace_back(std::make_unique<Visitor>());
  visitor.counted = true;
  AddWaitingCustomer();
  visitor.stateChanged = brain->GetObjectStateMachineController().OnStateChanged().Subscribe(
      [this, &visitor](world::ObjectState state) {
        if (state == world::ObjectState::Treated)
          Release(visitor);
      });
  // Recycling a treated visitor does not count it twice: 3 waiting become 4 on arrival, 3 on
  // treatment, and stay 3 here. The record is only marked as done, since erasing it now would
  // destroy the subscription whose handler is running; a later spawn removes it.
  visitor.recycled = brain->OnRecycle().Subscribe([this, &visitor](world::ObjectBrain&) {
    Release(visitor);
    visitor.done = true;
  });
  co_return brain;
}

void HumanCustomerSpawner::Release(Visitor& visitor) {
  if (!visitor.counted)
    return;
  // Cleared before the count changes, so a listener that leads back here finds nothing left to
  // release.
  visitor.counted = false;
  RemoveWaitingCustomer();
}

void HumanCustomerSpawner::DropFinishedVisitors() {
  std::erase_if(visitors_, [](const std::unique_ptr<Visitor>& visitor) { return visitor->done; });
}

void HumanCustomerSpawner::AddWaitingCustomer() {
  // The count changes before the event fires, so listeners read the new total;
  // RemoveWaitingCustomer keeps the same order.
  ++currentWaitingCustomer;
  onAddedCustomer_.Invoke();
}

void HumanCustomerSpawner::RemoveWaitingCustomer() {
  --currentWaitingCustomer;
  onRemovedCustomer_.Invoke();
}

void HumanCustomerSpawner::OnDestroy() {
  // Drops the subscriptions first, as their handlers capture this spawner. The waiting count is
  // left as it is and no removal events fire.
  visitors_.clear();
  BaseCustomerSpawner::OnDestroy();
}

}  // namespace zorrel::scene
