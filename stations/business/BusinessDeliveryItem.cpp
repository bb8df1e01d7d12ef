/*
 * Serves one customer per call as a coroutine that pauses after each item. AcceptCustomerDemand
 * tells beforehand whether the stock has something for the customer; TreatCustomer then moves
 * items from the station's storage to the customer's demand. Because the customer can leave or be
 * reused during a pause, it is looked up again through Live after each one. The isTreating_ flag
 * keeps a second call out until the first ends.
 */
#include "stations/business/BusinessDeliveryItem.h"

#include <memory>

#include "platform/async/Waits.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"
#include "world/carrying/IItemCarrying.h"
#include "world/carrying/ItemStorageCase.h"
#include "world/demands/IObjectDemand.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BusinessDeliveryItem>(), true);

// An id that is missing and one with a count of 0 both mean not wanted.
bool StillWants(const world::IObjectDemand& demand, const std::string& id) {
  const world::RequirementMap& wanted = demand.GetRequiredItems();
  auto found = wanted.find(id);
  return found != wanted.end() && found->second != 0;
}

// The customer in the life it was served in, or null once it is gone or retired.
world::ObjectBrain* Live(const engine::Ref<world::ObjectBrain>& who, int life) {
  world::ObjectBrain* customer = who.Get();
  return customer != nullptr && customer->IsAlive() && customer->LifeIndex() == life ? customer
                                                                                     : nullptr;
}
}  // namespace

float ServeSpeedOf(const world::ObjectBrain* station) {
  return station != nullptr ? station->statContainer.GetStatValue(world::StatType::ServeSpeed)
                            : 0.0f;
}

bool BusinessDeliveryItem::AcceptCustomerDemand(world::ObjectBrain* customer) {
  world::IObjectDemand* demand = world::DemandOf(customer);
  auto* storage =
      ObjectBrain() != nullptr ? ObjectBrain()->GetController<world::IItemCarrying>() : nullptr;
  if (demand == nullptr || storage == nullptr)
    return false;
  const world::RequirementMap& wanted = demand->GetRequiredItems();
  // A customer that wants nothing is accepted; otherwise one wanted id in stock is enough.
  if (wanted.empty())
    return true;
  for (const auto& entry : wanted) {
    if (storage->HasItem(entry.first))
      return true;
  }
  return false;
}

async::Task<bool> BusinessDeliveryItem::TreatCustomer(world::ObjectBrain* customer,
                                                      CancellationToken token) {
  // A call made while another is waiting answers false at once and leaves the running one alone.
  if (isTreating_ || customer == nullptr || ObjectBrain() == nullptr)
    co_return false;
  world::ObjectStateMachineController* machine = customer->StateMachine();
  if (machine == nullptr || machine->CurrentState() != world::ObjectState::WaitingForTreatment)
    co_return false;
  world::IObjectDemand* demand = world::DemandOf(customer);
  auto* storage = ObjectBrain()->GetController<world::IItemCarrying>();
  if (demand == nullptr || storage == nullptr)
    co_return false;

  // From here on, each return has to lower the flag first, or the station would refuse all later
  // customers.
  isTreating_ = true;
  const engine::Ref<world::ObjectBrain> who(customer);
  // A live object may already be in another life, so the reference alone does not prove it is the
  // same customer.
  const int life = customer->LifeIndex();
  wanted_ = demand->GetRequiredItems();
  for (const auto& entry : wanted_) {
    world::ObjectBrain* served = Live(who, life);
    demand = world::DemandOf(served);
    if (demand == nullptr) {
      isTreating_ = false;
      co_return false;
    }
    // The list was copied before the first wait, so the demand is asked again in case this id has
    // been met since.
    if (!StillWants(*demand, entry.first))
      continue;
    std::unique_ptr<world::ItemStorageCase> itemCase;
    // An id that is out of stock is passed over without a wait.
    if (!storage->RemoveItem(entry.first, itemCase) || itemCase == nullptr)
      continue;
    // A demand that takes no single items leaves the item with the station.
    if (!world::HandOverItemCase(*demand, itemCase) && itemCase != nullptr)
      storage->AddItemStorageCase(std::move(itemCase));
    try {
      // The serve time is read again for each item, so a changed stat applies from the next wait.
      co_await async::Delay(ServeSpeedOf(ObjectBrain()), token);
    } catch (const async::Canceled&) {
      // Items handed over before the cancel stay with the customer.
      engine::Debug::Log(CANCELLED);
      isTreating_ = false;
      co_return false;
    }
  }
  isTreating_ = false;
  demand = world::DemandOf(Live(who, life));
  if (demand == nullptr)
    co_return false;
  // An id blocks completion only while it is both wanted and in stock. If two coffees were wanted
  // and the station had both, one goes out per call, so a coffee still wanted gives false. A bun
  // still wanted but out of stock does not prevent true.
  for (const auto& entry : demand->GetRequiredItems()) {
    if (entry.second != 0 && storage->HasItem(entry.first))
      co_return false;
  }
  co_return true;
}

}  // namespace zorrel::stations
