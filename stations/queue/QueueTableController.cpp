#include "stations/queue/QueueTableController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "core/reflection/ContainerUtils.h"
#include "core/tween/Ease.h"
#include "core/tween/TweenExtensions.h"
#include "economy/inventory/InventoryManager.h"
#include "platform/di/Container.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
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

// Told by a queued customer's walk when it reaches its slot.
struct QueueSlotReachedSignal final : world::ICommandSignal {};

constexpr float kFlightTime = 0.5f;
// The engine's vector equality: closer than 1e-5, compared squared in single precision.
constexpr float kSameSpotSquared = 1e-5f * 1e-5f;

void SetStateOf(world::ObjectBrain& customer, world::ObjectState state) {
  if (world::ObjectStateMachineController* machine = customer.StateMachine())
    machine->SetState(state);
}

world::ObjectState StateOf(world::ObjectBrain& customer) {
  world::ObjectStateMachineController* machine = customer.StateMachine();
  return machine != nullptr ? machine->CurrentState() : world::ObjectState::Disabled;
}
}  // namespace

QueueTableController::~QueueTableController() {
  ResetFlights();
}

void QueueTableController::BindData(scene::Zone& zone, scene::QueueTableData& queueTableData) {
  zone_ = &zone;
  if (humanCustomerSpawner != nullptr && queueTableData.QueueTableRecord != nullptr)
    humanCustomerSpawner->BindData(*queueTableData.QueueTableRecord);
  if (queueTablePurchaseObject != nullptr)
    queueTablePurchaseObject->BindData(queueTableData);
}

scene::Zone* QueueTableController::Zone() const {
  return zone_.Get();
}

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

  pointState_ = {};
  if (queueTablePurchaseObject != nullptr) {
    queueTablePurchaseObject->InitialisePoiState();
    // The handler runs with the current state at once.
    if (scene::QueueTableData* data = queueTablePurchaseObject->Data)
      pointState_ = data->State.Subscribe([this](scene::PoiState state) { OnPointState(state); });
  }
}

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
  const glm::vec3 head = QueuePoint != nullptr ? QueuePoint->position() : transform().position();
  return head + QueueAxis * SpaceBetweenCustomers * static_cast<float>(index);
}

world::ObjectBrain* QueueTableController::CustomerAt(int index) const {
  if (index < 0 || index >= QueueLength())
    return nullptr;
  return customersInQueue_[static_cast<std::size_t>(index)].brain.Get();
}

QueueTableController::QueuedCustomer* QueueTableController::FindQueued(
    const world::ObjectBrain& customer, int life) {
  for (QueuedCustomer& queued : customersInQueue_) {
    if (queued.life == life && queued.brain.Get() == &customer)
      return &queued;
  }
  return nullptr;
}

bool QueueTableController::IsQueued(const world::ObjectBrain& customer, int life) const {
  return std::any_of(customersInQueue_.begin(), customersInQueue_.end(),
                     [&](const QueuedCustomer& queued) {
                       return queued.life == life && queued.brain.Get() == &customer;
                     });
}

void QueueTableController::EnqueueCustomer(world::ObjectBrain& customer) {
  DropStaleCustomers();
  // Asked twice in one life (its state behaviour ran again): it keeps its place.
  if (IsQueued(customer, customer.LifeIndex()))
    return;
  const int index = QueueLength();
  QueuedCustomer queued;
  queued.brain = &customer;
  queued.life = customer.LifeIndex();
  // Recycled while queued: it leaves the line and the rest move up.
  queued.recycled =
      customer.OnRecycle().Subscribe([this, life = queued.life](world::ObjectBrain& brain) {
        for (std::size_t i = 0; i < customersInQueue_.size(); ++i) {
          if (customersInQueue_[i].life == life && customersInQueue_[i].brain.Get() == &brain) {
            RemoveAt(i);
            return;
          }
        }
      });
  queued.arrived = customer.Subscribe<QueueSlotReachedSignal>(std::function<void()>(
      [this, brain = &customer, life = queued.life] { OnSlotReached(*brain, life); }));
  customersInQueue_.push_back(std::move(queued));
  MoveToQueuePosition(customer, index == 0, GetQueuePosition(index), nullptr);
}

void QueueTableController::MoveToQueuePosition(world::ObjectBrain& customer, bool isPeak,
                                               glm::vec3 targetPos,
                                               std::function<void()> onComplete) {
  QueuedCustomer* queued = FindQueued(customer, customer.LifeIndex());
  if (queued == nullptr)
    return;
  queued->target = targetPos;
  queued->isPeak = isPeak;
  queued->onComplete = std::move(onComplete);
  const glm::vec3 offset = customer.transform().position() - targetPos;
  if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z < kSameSpotSquared) {
    queued->walking = false;
    Arrive(customer, *queued);
    return;
  }
  queued->walking = true;
  world::MoveToTargetPositionSignal signal;
  signal.TargetPosition = targetPos;
  signal.IsRunning = false;
  signal.Force = true;
  // Only a weak reference to the customer: small enough for the callback to be copied without
  // an allocation on every arrival. The table hears it through the customer's own signal.
  signal.OnComplete = [who = engine::Ref<world::ObjectBrain>(customer)] {
    if (world::ObjectBrain* brain = who.Get())
      brain->Dispatch<QueueSlotReachedSignal>();
  };
  customer.Dispatch(signal);
}

void QueueTableController::OnSlotReached(world::ObjectBrain& customer, int life) {
  QueuedCustomer* queued = FindQueued(customer, life);
  // A walk replaced, or a customer served or gone meanwhile, leaves its state alone.
  if (queued == nullptr || !queued->walking)
    return;
  queued->walking = false;
  customer.transform().SetPosition(queued->target);
  Arrive(customer, *queued);
}

void QueueTableController::Arrive(world::ObjectBrain& customer, QueuedCustomer& queued) {
  // Taken out first: the new state may change the line.
  std::function<void()> then = std::move(queued.onComplete);
  queued.onComplete = nullptr;
  SetStateOf(customer,
             queued.isPeak ? world::ObjectState::WaitingForTreatment : world::ObjectState::Waiting);
  if (then)
    then();
}

void QueueTableController::DequeueCustomer() {
  if (customersInQueue_.empty())
    return;
  RemoveAt(0);
}

void QueueTableController::RemoveAt(std::size_t index) {
  if (index >= customersInQueue_.size())
    return;
  // Moved out first: dropping the handle while the line is being edited is safe.
  QueuedCustomer leaving = std::move(customersInQueue_[index]);
  customersInQueue_.erase(customersInQueue_.begin() + static_cast<std::ptrdiff_t>(index));
  MoveLineUp(index);
}

void QueueTableController::MoveLineUp(std::size_t from) {
  for (std::size_t i = from; i < customersInQueue_.size(); ++i) {
    if (world::ObjectBrain* customer = customersInQueue_[i].brain.Get()) {
      const int slot = static_cast<int>(i);
      MoveToQueuePosition(*customer, slot == 0, GetQueuePosition(slot), nullptr);
    }
  }
}

void QueueTableController::DropStaleCustomers() {
  for (std::size_t i = 0; i < customersInQueue_.size();) {
    const world::ObjectBrain* customer = customersInQueue_[i].brain.Get();
    if (customer == nullptr || !customer->IsAlive() ||
        customer->LifeIndex() != customersInQueue_[i].life) {
      RemoveAt(i);
    } else {
      ++i;
    }
  }
}

// ---- serving ----

void QueueTableController::Update() {
  if (engine::Time::time() >= nextDeliveryTime_)
    TreatLastCustomer();
}

int QueueTableController::ChargeCarriedItems(world::IItemCarrying& carrier) {
  std::int64_t sum = 0;
  for (const std::unique_ptr<world::ItemStorageCase>& itemCase : carrier.CarryingItemsList()) {
    if (itemCase == nullptr || itemCase->IsCharged())
      continue;
    itemCase->MarkAsCharged();
    const scene::ItemReplacementRecord* look = itemCase->ItemReplacementRecord();
    const int cost = look != nullptr ? look->Cost.Amount : 0;
    if (cost < 0) {
      engine::Debug::LogError(fmt::format("[QueueTableController] {0} costs {1}: it is charged 0",
                                          itemCase->ItemType(), cost));
      continue;
    }
    sum = std::min<std::int64_t>(sum + cost, std::numeric_limits<int>::max());
  }
  return static_cast<int>(sum);
}

void QueueTableController::TreatLastCustomer() {
  if (customersInQueue_.empty())
    return;
  DropStaleCustomers();
  if (carryingItemsList_.empty() || customersInQueue_.empty())
    return;
  world::ObjectBrain* head = customersInQueue_.front().brain.Get();
  const int life = customersInQueue_.front().life;
  world::IObjectDemand* demand = nullptr;
  if (head == nullptr || StateOf(*head) != world::ObjectState::WaitingForTreatment ||
      !head->TryGetController(demand))
    return;
  demand->TreatRequirement(static_cast<world::IItemCarrying&>(*this));
  // The hand-over may have ended the customer's life (a leaving behaviour that recycles at
  // once): it has then left the line already.
  if (!IsQueued(*head, life) || !demand->IsTreated())
    return;
  if (world::IItemCarrying* carrier = head->GetController<world::IItemCarrying>()) {
    const int charge = ChargeCarriedItems(*carrier);
    if (charge > 0)
      AddMoney(charge);
    SetStateOf(*head, world::ObjectState::Treated);
  }
  // The customer served, wherever it stands in the line now.
  for (std::size_t i = 0; i < customersInQueue_.size(); ++i) {
    if (customersInQueue_[i].life == life && customersInQueue_[i].brain.Get() == head) {
      RemoveAt(i);
      break;
    }
  }
}

void QueueTableController::AddMoney(int amount) {
  // A table without a stack of its own earns into its zone's; the zone tells the tutorial itself.
  if (moneyStackBehaviour == nullptr) {
    if (scene::Zone* zone = zone_.Get()) {
      zone->OnMoneyAdded(amount);
      return;
    }
  }
  scene::AddMoneyToStack(moneyStackBehaviour, amount, true, "QueueTableController", *this);
}

// ---- taking items from carriers ----

bool QueueTableController::IsMeetRequire(world::IItemCarrying& carrying) {
  return acceptsItem_ && carrying.HasItem(allowedItem);
}

void QueueTableController::TreatRequirement(world::IItemCarrying& carrying) {
  if (!acceptsItem_ || &carrying == static_cast<world::IItemCarrying*>(this))
    return;
  std::unique_ptr<world::ItemStorageCase> itemCase;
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
  glm::vec3 place = transform().position();
  if (itemStorageTank != nullptr)
    itemStorageTank->AddItem(place);
  if (inventoryManager != nullptr)
    inventoryManager->SellItem(itemCase->ItemType(), 1);
  world::ItemStorageCase* flying = itemCase.get();
  engine::GameObject* holder = flying->StorageObject();
  if (holder == nullptr) {
    // Nothing to fly: it lands at once.
    inFlight_.push_back(Flight{std::move(itemCase), nullptr});
    Land(flying);
    return;
  }
  holder->transform().SetParent(nullptr, true);
  const float up = static_cast<float>(engine::Random::Shared().Range(3, 5));
  core::TweenCasePtr tween =
      core::TweenExtensions::DOBezierMove(holder->transform(), place, up, 0, kFlightTime);
  inFlight_.push_back(Flight{std::move(itemCase), tween});
  if (tween == nullptr) {
    Land(flying);
    return;
  }
  tween->SetEasing(core::Ease::Type::SineIn);
  // Flights are killed when the table goes away, so the callback never outlives it.
  tween->OnComplete([this, flying] { Land(flying); });
}

void QueueTableController::Land(world::ItemStorageCase* itemCase) {
  auto found = std::find_if(inFlight_.begin(), inFlight_.end(), [itemCase](const Flight& flight) {
    return flight.itemCase.get() == itemCase;
  });
  if (found == inFlight_.end())
    return;
  std::unique_ptr<world::ItemStorageCase> landed = std::move(found->itemCase);
  inFlight_.erase(found);
  if (engine::GameObject* holder = landed->StorageObject()) {
    engine::Transform* parent =
        itemStorageTank != nullptr ? &itemStorageTank->transform() : &transform();
    holder->transform().SetParent(parent, true);
    holder->transform().SetRotation(glm::quat(1, 0, 0, 0));
  }
  carryingItemsList_.push_back(std::move(landed));
}

void QueueTableController::ResetFlights() {
  for (Flight& flight : inFlight_) {
    core::TweenExtensions::KillActive(flight.tween);
    if (flight.itemCase != nullptr)
      flight.itemCase->Reset();
  }
  inFlight_.clear();
}

void QueueTableController::OnDestroy() {
  if (scene::Zone* zone = zone_.Get(); zone != nullptr && ObjectBrain() != nullptr)
    zone->RemoveObjectDemand(ObjectBrain());
  // Cases on their way are at the root of the world and would be left lying about. Landed
  // ones stand under the tank and go with the table.
  ResetFlights();
  carryingItemsList_.clear();
  customersInQueue_.clear();
  pointState_ = {};
}

// ---- handing items to customers ----

bool QueueTableController::HasItem(const std::string& itemType) const {
  return std::any_of(carryingItemsList_.begin(), carryingItemsList_.end(),
                     [&](const std::unique_ptr<world::ItemStorageCase>& itemCase) {
                       return itemCase->ItemType() == itemType;
                     });
}

bool QueueTableController::RemoveItem(const std::string& itemType,
                                      std::unique_ptr<world::ItemStorageCase>& out) {
  const float now = engine::Time::time();
  if (now < nextDeliveryTime_ || itemType != allowedItem || carryingItemsList_.empty())
    return false;
  out = std::move(carryingItemsList_.back());
  carryingItemsList_.pop_back();
  if (itemStorageTank != nullptr)
    itemStorageTank->RemoveLastItem();
  nextDeliveryTime_ = now + deliverySpeed;
  return true;
}

bool QueueTableController::RemoveItem(const std::string& itemType) {
  std::unique_ptr<world::ItemStorageCase> itemCase;
  if (!RemoveItem(itemType, itemCase))
    return false;
  itemCase->Reset();
  return true;
}

}  // namespace zorrel::stations
