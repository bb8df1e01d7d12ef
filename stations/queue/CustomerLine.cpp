#include "stations/queue/CustomerLine.h"

#include <utility>

#include "platform/engine/Transform.h"
#include "world/hub/ObjectBrain.h"
#include "world/signals/ObjectSignals.h"

namespace zorrel::stations {

namespace {
// Told by a queued customer's walk when it reaches its slot.
struct QueueSlotReachedSignal final : world::ICommandSignal {};

// The engine's vector equality: closer than 1e-5, compared squared in single precision.
constexpr float kSameSpotSquared = 1e-5f * 1e-5f;

void SetStateOf(world::ObjectBrain& customer, world::ObjectState state) {
  if (world::ObjectStateMachineController* machine = customer.StateMachine())
    machine->SetState(state);
}
}  // namespace

world::ObjectBrain* CustomerLine::At(int index) const {
  if (index < 0 || index >= Length())
    return nullptr;
  return customers_[static_cast<std::size_t>(index)].brain.Get();
}

int CustomerLine::IndexOf(const world::ObjectBrain& customer, int life) const {
  for (std::size_t i = 0; i < customers_.size(); ++i) {
    if (customers_[i].life == life && customers_[i].brain.Get() == &customer)
      return static_cast<int>(i);
  }
  return -1;
}

CustomerLine::QueuedCustomer* CustomerLine::FindQueued(const world::ObjectBrain& customer,
                                                       int life) {
  const int index = IndexOf(customer, life);
  return index >= 0 ? &customers_[static_cast<std::size_t>(index)] : nullptr;
}

bool CustomerLine::Contains(const world::ObjectBrain& customer) const {
  return IndexOf(customer, customer.LifeIndex()) >= 0;
}

bool CustomerLine::Enqueue(world::ObjectBrain& customer) {
  DropStaleCustomers();
  // Asked twice in one life (its state behaviour ran again): it keeps its place.
  if (Contains(customer))
    return false;
  const int index = Length();
  QueuedCustomer queued;
  queued.brain = &customer;
  queued.life = customer.LifeIndex();
  // Recycled while queued: it leaves the line and the rest move up.
  queued.recycled =
      customer.OnRecycle().Subscribe([this, life = queued.life](world::ObjectBrain& brain) {
        const int at = IndexOf(brain, life);
        if (at >= 0)
          RemoveAt(static_cast<std::size_t>(at));
      });
  queued.arrived = customer.Subscribe<QueueSlotReachedSignal>(std::function<void()>(
      [this, brain = &customer, life = queued.life] { OnSlotReached(*brain, life); }));
  customers_.push_back(std::move(queued));
  MoveToQueuePosition(customer, index == 0, owner_.GetQueuePosition(index), nullptr);
  return true;
}

void CustomerLine::MoveToQueuePosition(world::ObjectBrain& customer, bool isPeak,
                                       glm::vec3 targetPos, std::function<void()> onComplete) {
  QueuedCustomer* queued = FindQueued(customer, customer.LifeIndex());
  if (queued == nullptr)
    return;
  queued->target = targetPos;
  queued->isPeak = isPeak;
  queued->onComplete = std::move(onComplete);
  if (isPeak)
    owner_.OnHeadWalking();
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
  // an allocation on every arrival. The line hears it through the customer's own signal.
  signal.OnComplete = [who = engine::Ref<world::ObjectBrain>(customer)] {
    if (world::ObjectBrain* brain = who.Get())
      brain->Dispatch<QueueSlotReachedSignal>();
  };
  customer.Dispatch(signal);
}

void CustomerLine::OnSlotReached(world::ObjectBrain& customer, int life) {
  QueuedCustomer* queued = FindQueued(customer, life);
  // A walk replaced, or a customer served or gone meanwhile, leaves its state alone.
  if (queued == nullptr || !queued->walking)
    return;
  queued->walking = false;
  customer.transform().SetPosition(queued->target);
  Arrive(customer, *queued);
}

void CustomerLine::Arrive(world::ObjectBrain& customer, QueuedCustomer& queued) {
  // Taken out first: the new state may change the line.
  std::function<void()> then = std::move(queued.onComplete);
  queued.onComplete = nullptr;
  const bool isPeak = queued.isPeak;
  SetStateOf(customer,
             isPeak ? world::ObjectState::WaitingForTreatment : world::ObjectState::Waiting);
  if (then)
    then();
  if (isPeak && At(0) == &customer)
    owner_.OnHeadArrived();
}

bool CustomerLine::Remove(const world::ObjectBrain& customer) {
  const int index = IndexOf(customer, customer.LifeIndex());
  if (index < 0)
    return false;
  RemoveAt(static_cast<std::size_t>(index));
  return true;
}

void CustomerLine::RemoveAt(std::size_t index) {
  if (index >= customers_.size())
    return;
  // Moved out first: dropping the handle while the line is being edited is safe.
  QueuedCustomer leaving = std::move(customers_[index]);
  customers_.erase(customers_.begin() + static_cast<std::ptrdiff_t>(index));
  if (customers_.empty()) {
    owner_.OnLineEmptied();
    return;
  }
  MoveLineUp(index);
}

void CustomerLine::MoveLineUp(std::size_t from) {
  for (std::size_t i = from; i < customers_.size(); ++i) {
    if (world::ObjectBrain* customer = customers_[i].brain.Get()) {
      const int slot = static_cast<int>(i);
      MoveToQueuePosition(*customer, slot == 0, owner_.GetQueuePosition(slot), nullptr);
    }
  }
}

void CustomerLine::DropStaleCustomers() {
  for (std::size_t i = 0; i < customers_.size();) {
    const world::ObjectBrain* customer = customers_[i].brain.Get();
    if (customer == nullptr || !customer->IsAlive() ||
        customer->LifeIndex() != customers_[i].life) {
      RemoveAt(i);
    } else {
      ++i;
    }
  }
}

}  // namespace zorrel::stations
