/*
 * Serves a customer by filling a pooled paper bag: TreatCustomer opens the serving, starts the bag
 * and waits, and the bag's callback, Packed, gives the answer that lets it go on. serving_ is the
 * state they share; it holds the customer and marks the till as busy until End is called.
 */
#include "stations/business/BusinessPackingItem.h"

#include <memory>

#include <fmt/format.h>

#include "core/pools/ObjectPoolExtensions.h"
#include "core/reflection/ContainerUtils.h"
#include "economy/inventory/InventoryManager.h"
#include "platform/animation/Animator.h"
#include "platform/di/Container.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "stations/business/BusinessDeliveryItem.h"
#include "stations/business/PaperBagBehaviour.h"
#include "world/carrying/IItemCarrying.h"
#include "world/carrying/ItemStorageCase.h"
#include "world/hub/HumanObjectBrain.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BusinessPackingItem>(), true);
}  // namespace

// Hashed once, so each serve triggers the animator by number instead of by name.
const int BusinessPackingItem::Go = animation::Animator::StringToHash("go");

void BusinessPackingItem::Initialize() {
  if (inventoryManager != nullptr)
    return;
  if (di::Container* container = core::ContainerUtils::TryGetCurrentContainer())
    inventoryManager = container->TryResolve<economy::InventoryManager>();
}

bool BusinessPackingItem::AcceptCustomerDemand(world::ObjectBrain* customer) {
  return IsDemandMet(customer);
}

async::Task<bool> BusinessPackingItem::TreatCustomer(world::ObjectBrain* customer,
                                                     CancellationToken token) {
  auto* human = dynamic_cast<world::HumanObjectBrain*>(customer);
  // A busy till refuses with false and leaves the customer being served untouched.
  if (token.IsCancelled() || serving_.IsBusy() || human == nullptr)
    co_return false;
  engine::Transform* holder = human->StorageTransform();
  if (paperBagPrefab == nullptr || holder == nullptr ||
      core::ObjectPoolManager::Instance() == nullptr) {
    engine::Debug::LogError(fmt::format("[BusinessPackingItem] {0} has no {1}", gameObject().name(),
                                        paperBagPrefab == nullptr ? "bag"
                                        : holder == nullptr       ? "customer holder"
                                                                  : "pools"));
    co_return false;
  }
  std::shared_ptr<async::CompletionSource<bool>> answer = serving_.Begin(*human, nullptr);
  if (CashierAnimator != nullptr)
    CashierAnimator->SetTrigger(Go);

  const engine::Transform& place = PageBagHolder != nullptr ? *PageBagHolder : transform();
  PaperBagBehaviour* bag =
      core::ObjectPoolExtensions::Spawn(paperBagPrefab, place.position(), place.rotation());
  if (bag == nullptr) {
    // The serving is already open here, so it has to be ended to free the till; the wait below
    // then gets false.
    serving_.End(false);
    co_return co_await *answer;
  }
  // A bag from the pool may still have the scale of its last use.
  bag->transform().SetLocalScale(glm::vec3(1));
  // The bag follows the customer's life: it goes back to its pool when the customer's ends.
  world::AttachToObjectBrain(*bag, *human);
  // The bag may finish after the till is gone, so the callback holds a Ref and tests it rather
  // than keeping a bare pointer.
  engine::Ref<BusinessPackingItem> self(this);
  bag->PackingItems(transform(), *holder, ServeSpeedOf(ObjectBrain()), [self] {
    if (BusinessPackingItem* till = self.Get())
      till->Packed();
  });
  co_return co_await *answer;
}

void BusinessPackingItem::Packed() {
  // Null when the serving ended before the bag was done; nothing is then answered or counted.
  world::HumanObjectBrain* customer = serving_.Get();
  if (customer == nullptr)
    return;
  // Read before the answer: the serve that resumes on it may let the customer go at once.
  std::vector<std::string> packed;
  if (const auto* carrier = customer->GetController<world::IItemCarrying>()) {
    for (const auto& itemCase : carrier->CarryingItemsList())
      packed.push_back(itemCase->ItemType());
  }
  serving_.End(true);
  if (inventoryManager != nullptr) {
    // One call for each carried case: two of one type and one of another make three calls with 1.
    // Without an inventory manager the customer is still served, only uncounted.
    for (const std::string& itemType : packed)
      inventoryManager->PackItem(itemType, 1);
  }
}

}  // namespace zorrel::stations
