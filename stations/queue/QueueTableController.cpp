/*
 * Sells one kind of item to a line of customers. Items enter through TreatRequirement, travel in
 * flights_ and join carryingItemsList_ when they land; RemoveItem then gives them out one at a
 * time, spaced by nextDeliveryTime_. Update offers the table to the head customer's demand as an
 * item carrier, and once that demand is treated the customer is charged, set to Treated and taken
 * out of line_. CustomerLine calls back here for slot positions. Initialize must run before the
 * table takes items, since it decides acceptsItem_, and the spawner follows the purchase point's
 * state.
 */
#include "stations/queue/QueueTableController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "core/reflection/ContainerUtils.h"
#include "economy/inventory/InventoryManager.h"
#include "platform/di/Container.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/blueprint/QueueTableRecord.h"
#include "scene/items/ItemController.h"
#include "scene/spawners/BaseCustomerSpawner.h"
#include "scene/zones/MoneyStackBehaviour.h"
#include "scene/zones/Zone.h"
#include "stations/flow/ItemStorageTank.h"
#include "world/carrying/ItemStorageCase.h"
#include "world/signals/ObjectSignals.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<QueueTableController>(),
     engine::ComponentRegistry::Global().Register<QueueTablePurchaseObject>(), true);

void SetStateOf(world::ObjectBrain& customer, world::ObjectState state) {
  if (world::ObjectStateMachineController* machine = customer.StateMachine())
    machine->SetState(state);
}

// A customer without a state machine reads as Disabled, so TreatLastCustomer does not serve it.
world::ObjectState StateOf(world::ObjectBrain& customer) {
  world::ObjectStateMachineController* machine = customer.StateMachine();
  return machine != nullptr ? machine->CurrentState() : world::ObjectState::Disabled;
}
}  // namespace

// The landing handler takes ownership of the case; until it runs, an item in flight cannot be
// handed to a customer. The line only stores the reference to this table here.
QueueTableController::QueueTableController()
    : line_(*this), flights_([this](std::unique_ptr<world::ItemStorageCase> landed) {
        carryingItemsList_.push_back(std::move(landed));
      }) {}

QueueTableController::~QueueTableController() {
  // The landing handler writes to carryingItemsList_ through this, so the flights end before the
  // members are destroyed.
  flights_.Reset();
}

void QueueTableController::BindData(scene::Zone& zone, scene::QueueTableData& queueTableData) {
  // Initialize keeps this zone while it is alive and falls back to the brain's zone otherwise.
  zone_ = &zone;
  if (humanCustomerSpawner != nullptr && queueTableData.QueueTableRecord != nullptr)
    humanCustomerSpawner->BindData(*queueTableData.QueueTableRecord);
  if (queueTablePurchaseObject != nullptr)
    queueTablePurchaseObject->BindData(queueTableData);
}

scene::Zone* QueueTableController::Zone() const {
  return zone_.Get();
}

// Fills only the services that are still null, so ones set earlier stay. Without a container they
// remain as they are, and Initialize then accepts allowedItem without looking it up.
void QueueTableController::InjectServices() {
  di::Container* container = core::ContainerUtils::TryGetCurrentContainer();
  if (container == nullptr)
    return;
  if (itemController == nullptr)
    itemController = container->TryResolve<scene::ItemController>();
  if (inventoryManager == nullptr)
    inventoryManager = container->TryResolve<economy::InventoryManager>();
}

void QueueTableController::Initialize() {
  InjectServices();
  if (!zone_.IsAlive() && ObjectBrain() != nullptr)
    zone_ = ObjectBrain()->Zone();
  if (scene::Zone* zone = zone_.Get(); zone != nullptr && ObjectBrain() != nullptr)
    zone->AddObjectDemand(ObjectBrain());

  acceptsItem_ = itemController == nullptr || itemController->HasItemRecord(allowedItem);
  if (!acceptsItem_) {
    engine::Debug::LogError(fmt::format(
        "[QueueTableController] {0}: the item table has no item \"{1}\"; the table takes nothing",
        gameObject().name(), allowedItem));
  }
  float itemHeight = 0;
  if (acceptsItem_ && itemController != nullptr) {
    if (const scene::ItemReplacementRecord* look =
            itemController->GetItemCurrentLevelRecord(allowedItem))
      itemHeight = look->ModelHeight;
  }
  if (itemStorageTank != nullptr)
    itemStorageTank->Initialize(maxCapacity, itemHeight);

  requiredItems_.clear();
  if (acceptsItem_)
    requiredItems_.try_emplace(allowedItem, -1);

  // The old subscription is dropped before a new one is made, so calling Initialize again does not
  // leave two handlers. This comes last because subscribing runs OnPointState immediately, which
  // may start the spawner.
  pointState_ = {};
  if (queueTablePurchaseObject != nullptr) {
    queueTablePurchaseObject->InitialisePoiState();
    // The handler runs with the current state at once.
    if (scene::QueueTableData* data = queueTablePurchaseObject->Data)
      pointState_ = data->State.Subscribe([this](scene::PoiState state) { OnPointState(state); });
  }
}

// States other than Opened all turn automatic spawning off, including the one reported at the
// moment of subscribing.
void QueueTableController::OnPointState(scene::PoiState state) {
  if (humanCustomerSpawner == nullptr)
    return;
  if (state == scene::PoiState::Opened) {
    humanCustomerSpawner->Initialise(zone_.Get());
  } else {
    humanCustomerSpawner->DisableAutoSpawn();
  }
}

// ---- the line ----

glm::vec3 QueueTableController::GetQueuePosition(int index) const {
  // Slot 0 is the head point, or the table itself without a QueuePoint. With QueueAxis (0, 0, 1)
  // and a spacing of 1.5, slot 2 lies 3 units along z from it.
  const glm::vec3 head = QueuePoint != nullptr ? QueuePoint->position() : transform().position();
  return head + QueueAxis * SpaceBetweenCustomers * static_cast<float>(index);
}

world::ObjectBrain* QueueTableController::CustomerAt(int index) const {
  return line_.At(index);
}

void QueueTableController::EnqueueCustomer(world::ObjectBrain& customer) {
  line_.Enqueue(customer);
}

void QueueTableController::MoveToQueuePosition(world::ObjectBrain& customer, bool isPeak,
                                               glm::vec3 targetPos,
                                               std::function<void()> onComplete) {
  line_.MoveToQueuePosition(customer, isPeak, targetPos, std::move(onComplete));
}

// Drops the head without charging it or changing its state; the others move up. An empty line is
// left alone.
void QueueTableController::DequeueCustomer() {
  if (line_.Length() > 0)
    line_.RemoveAt(0);
}

// ---- serving ----

void QueueTableController::Update() {
  // RemoveItem moves this time forward on each hand-over, so serving rests until the next item may
  // go out.
  if (engine::Time::time() >= nextDeliveryTime_)
    TreatLastCustomer();
}

int QueueTableController::ChargeCarriedItems(world::IItemCarrying& carrier) {
  std::int64_t sum = 0;
  for (const std::unique_ptr<world::ItemStorageCase>& itemCase : carrier.CarryingItemsList()) {
    if (itemCase == nullptr || itemCase->IsCharged())
      continue;
    // Marked before the price is looked at, so an item is counted at most once, even when it has
    // no record or a negative cost.
    itemCase->MarkAsCharged();
    const scene::ItemReplacementRecord* look = itemCase->ItemReplacementRecord();
    const int cost = look != nullptr ? look->Cost.Amount : 0;
    if (cost < 0) {
      engine::Debug::LogError(fmt::format("[QueueTableController] {0} costs {1}: it is charged 0",
                                          itemCase->ItemType(), cost));
      continue;
    }
    // Added in 64 bits and then capped at the largest int, so neither the sum nor the cast back
    // can overflow.
    sum = std::min<std::int64_t>(sum + cost, std::numeric_limits<int>::max());
  }
  return static_cast<int>(sum);
}

// Serves the customer in slot 0, often over several calls: with a positive deliverySpeed
// RemoveItem lets one item go per call, so a demand for 3 needs at least three. The customer keeps
// its place until IsTreated() holds, and only then is it charged.
void QueueTableController::TreatLastCustomer() {
  if (line_.Length() == 0)
    return;
  // Done before the head is read, because dropping a stale head moves the next customer up; that
  // one is served only once it has arrived and is WaitingForTreatment.
  line_.DropStaleCustomers();
  if (carryingItemsList_.empty() || line_.Length() == 0)
    return;
  world::ObjectBrain* head = line_.At(0);
  // Remembered so that the check after the hand-over can tell this customer from the same object
  // begun again in a new life.
  const int life = head != nullptr ? head->LifeIndex() : 0;
  world::IObjectDemand* demand = nullptr;
  if (head == nullptr || StateOf(*head) != world::ObjectState::WaitingForTreatment ||
      !head->TryGetController(demand))
    return;
  demand->TreatRequirement(static_cast<world::IItemCarrying&>(*this));
  // The hand-over may have ended the customer's life (a leaving behaviour that recycles at
  // once): it has then left the line already.
  if (head->LifeIndex() != life || !line_.Contains(*head) || !demand->IsTreated())
    return;
  if (world::IItemCarrying* carrier = head->GetController<world::IItemCarrying>()) {
    const int charge = ChargeCarriedItems(*carrier);
    if (charge > 0)
      AddMoney(charge);
    SetStateOf(*head, world::ObjectState::Treated);
  }
  // The customer served, wherever it stands in the line now.
  line_.Remove(*head);
}

void QueueTableController::AddMoney(int amount) {
  // A table without a stack of its own earns into its zone's; the zone tells the tutorial itself.
  if (moneyStackBehaviour == nullptr) {
    if (scene::Zone* zone = zone_.Get()) {
      zone->OnMoneyAdded(amount);
      return;
    }
  }
  // The table's own stack comes first; this is also reached when there is neither a stack nor a
  // living zone, and the stack passed is then null.
  scene::AddMoneyToStack(moneyStackBehaviour, amount, true, "QueueTableController", *this);
}

// ---- taking items from carriers ----

bool QueueTableController::IsMeetRequire(world::IItemCarrying& carrying) {
  return acceptsItem_ && carrying.HasItem(allowedItem);
}

void QueueTableController::TreatRequirement(world::IItemCarrying& carrying) {
  // The table is itself an item carrier, so without the identity check it could take items out of
  // its own stock and send them flying back to itself.
  if (!acceptsItem_ || &carrying == static_cast<world::IItemCarrying*>(this))
    return;
  std::unique_ptr<world::ItemStorageCase> itemCase;
  // Empties the carrier of allowedItem, going on until its RemoveItem returns false; a null case
  // is skipped without ending the loop.
  while (carrying.RemoveItem(allowedItem, itemCase)) {
    if (itemCase != nullptr)
      AddItemStorageCase(std::move(itemCase));
  }
}

glm::vec3 QueueTableController::GetDemandPosition() const {
  return itemStorageTank != nullptr ? itemStorageTank->transform().position()
                                    : transform().position();
}

void QueueTableController::AddItemStorageCase(std::unique_ptr<world::ItemStorageCase> itemCase) {
  if (itemCase == nullptr)
    return;
  // Ownership passes to flights_, and the case comes back through the constructor's landing
  // handler.
  flights_.SellOnto(std::move(itemCase), itemStorageTank, *this, inventoryManager);
}

void QueueTableController::OnDestroy() {
  if (scene::Zone* zone = zone_.Get(); zone != nullptr && ObjectBrain() != nullptr)
    zone->RemoveObjectDemand(ObjectBrain());
  // Cases on their way are at the root of the world and would be left lying about. Landed
  // ones stand under the tank and go with the table.
  flights_.Reset();
  carryingItemsList_.clear();
  // Clears the line directly rather than through RemoveAt, so no customer is sent walking and
  // OnLineEmptied is not called.
  line_.Clear();
  pointState_ = {};
}

// ---- handing items to customers ----

bool QueueTableController::HasItem(const std::string& itemType) const {
  // Looks at landed items only and ignores the delivery time, so this can be true while RemoveItem
  // still refuses.
  return std::any_of(carryingItemsList_.begin(), carryingItemsList_.end(),
                     [&](const std::unique_ptr<world::ItemStorageCase>& itemCase) {
                       return itemCase->ItemType() == itemType;
                     });
}

bool QueueTableController::RemoveItem(const std::string& itemType,
                                      std::unique_ptr<world::ItemStorageCase>& out) {
  const float now = engine::Time::time();
  // On refusal `out` is left untouched. The time gate is shared by all who take from this table,
  // not kept per customer.
  if (now < nextDeliveryTime_ || itemType != allowedItem || carryingItemsList_.empty())
    return false;
  // The last item landed leaves first, in step with RemoveLastItem on the tank, which keeps list
  // and tank matched.
  out = std::move(carryingItemsList_.back());
  carryingItemsList_.pop_back();
  if (itemStorageTank != nullptr)
    itemStorageTank->RemoveLastItem();
  // deliverySpeed is a wait in seconds, not a rate: with 0.5, an item taken at 10.0 blocks the
  // next until 10.5.
  nextDeliveryTime_ = now + deliverySpeed;
  return true;
}

// Takes an item without handing it on: the case is reset and then destroyed here. It goes through
// the timed overload, so it also delays the next delivery.
bool QueueTableController::RemoveItem(const std::string& itemType) {
  std::unique_ptr<world::ItemStorageCase> itemCase;
  if (!RemoveItem(itemType, itemCase))
    return false;
  itemCase->Reset();
  return true;
}

}  // namespace zorrel::stations
