/*
 * Carries customer animals as a bottom-first stack of holders and moves them into the hands and
 * back to the ground with tweens. A pickup creates a holder and starts a flight into it; the case
 * counts as picked once the flight lands, and GetObject and RemoveObject consider picked cases
 * alone. Putting down runs from PlaceAnimalOnGround, by way of the animator if an animation is
 * wanted, to OnPlaceAnimation. DropObjects and OnDisable empty the whole stack, landed or not. The
 * list, the carrying flag and the total height describe one state and must change together.
 */
#include "world/carrying/ObjectCarryController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/template/pools/Pool.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/animation/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "scene/spawners/ShipperCustomerSpawner.h"
#include "scene/views/AssetViewHolder.h"
#include "scene/zones/Zone.h"
#include "world/carrying/AnimationRelays.h"
#include "world/couriers/ShipperPickingStateBehaviours.h"
#include "world/hub/CustomerObjectBrain.h"

namespace zorrel::world {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<ObjectCarryController>(), true);
constexpr float kLowerHandsDuration = 0.3f;
const glm::quat kIdentity(1, 0, 0, 0);
}  // namespace

int ObjectCarryController::PICK_HASH() {
  // Hashed on the first call and kept for the later ones.
  static const int hash = animation::Animator::StringToHash("Pick");
  return hash;
}

// The brain's storage point if it has one, otherwise this object's own transform, so the result is
// never null.
engine::Transform* ObjectCarryController::Anchor() const {
  HumanObjectBrain* brain = ObjectBrain();
  if (brain != nullptr && brain->StorageTransform() != nullptr)
    return brain->StorageTransform();
  return &transform();
}

void ObjectCarryController::Initialize() {
  KillPlacing();
  for (auto& animalCase : carryingAnimalsList_)
    animalCase->Reset();
  carryingAnimalsList_.clear();
  isAnimalCarrying_ = false;
  carryingAnimalsHeight_ = 0;
  // Cleared first, so that a brain without an animator, or an animator without the handler, leaves
  // no pointer from an earlier run.
  shipperAnimatorCallbackHandler_ = nullptr;
  HumanObjectBrain* brain = ObjectBrain();
  if (brain != nullptr && brain->ServerAnimator() != nullptr) {
    shipperAnimatorCallbackHandler_ =
        brain->ServerAnimator()->GetComponent<ShipperAnimatorCallbackHandler>();
    // The handler needs this pointer to turn the model's put-down event into a call of
    // OnPlaceAnimation.
    if (shipperAnimatorCallbackHandler_ != nullptr)
      shipperAnimatorCallbackHandler_->Inititalise(this);
  }
}

void ObjectCarryController::Uninitialize() {
  KillPlacing();
}

// Stops the put-down tweens held by the members. These belong to the last animal set down; those
// of animals set down earlier in the same pass are not reached from here.
void ObjectCarryController::KillPlacing() {
  core::TweenExtensions::KillActive(animalPlacingPositionTweenCase_);
  core::TweenExtensions::KillActive(animalPlacingRotationTweenCase_);
  animalPlacingPositionTweenCase_.reset();
  animalPlacingRotationTweenCase_.reset();
}

void ObjectCarryController::RegisterEvent(IObjectObserver& observer) {
  subscriptions_.clear();
  subscriptions_.push_back(observer.Subscribe<DropAllObjectSignal>(
      [this](DropAllObjectSignal& signal) { DropObjects(signal.IsDisableHands); }));
  subscriptions_.push_back(observer.Subscribe<PlaceCustomerOnGroundSignal>(
      [this](PlaceCustomerOnGroundSignal& signal) { PlaceAnimalOnGround(signal); }));
  subscriptions_.push_back(observer.Subscribe<TakeCustomerSignal>(
      [this](TakeCustomerSignal& signal) { TakeAnimal(signal.CustomerObjectBrain); }));
  subscriptions_.push_back(observer.Subscribe<ChangeStorageTransformSignal>(
      [this](ChangeStorageTransformSignal& signal) {
        OnChangeStorageTransform(signal.StorageTransform);
      }));
}

// Animals still in flight are in the list and so take up room. The comparison keeps fractions: a
// capacity of 1.5 allows a second animal but not a third. Without a brain the capacity is 0 and
// pickup is refused.
bool ObjectCarryController::IsCustomerPickupAllowed() const {
  HumanObjectBrain* brain = ObjectBrain();
  const float capacity = brain != nullptr
                             ? brain->GetStatContainer().GetStatValue(StatType::ObjectCarryCapacity)
                             : 0.0f;
  return capacity > static_cast<float>(carryingAnimalsList_.size());
}

float ObjectCarryController::GetPickupDuration() const {
  HumanObjectBrain* brain = ObjectBrain();
  return brain != nullptr ? brain->GetStatContainer().GetStatValue(StatType::ObjectPickupDuration)
                          : 0.0f;
}

// Puts the animal on top of the stack and sends it flying there. Capacity is not checked, so
// callers ask IsCustomerPickupAllowed first. The returned pointer is borrowed: the list owns the
// case, and it is gone once the animal is removed or dropped.
AnimalStorageCase* ObjectCarryController::AddAnimalToStorageCase(CustomerObjectBrain& animal) {
  HumanObjectBrain* brain = ObjectBrain();
  // Items are dropped before the hands are raised, since a drop that lowers the hands would
  // otherwise undo EnableHands.
  if (brain != nullptr)
    brain->Dispatch(DropAllItemSignal{});
  if (brain != nullptr && !CompareTag("Player"))
    brain->EnableHands(0);

  // Taken from the pool when there is one, otherwise created, so the code below can rely on having
  // a holder.
  engine::GameObject* holder = nullptr;
  if (scene::AssetViewHolder* views = scene::AssetViewHolder::Current())
    holder = views->StorageHolderPool().GetPooledObject(true);
  if (holder == nullptr)
    holder = &engine::GameObject::Create("StorageHolder");
  engine::Transform& h = holder->transform();
  // A pooled holder may still have the parent and pose of its last use, so each of them is set
  // again.
  h.SetParent(Anchor(), false);
  h.SetLocalPosition({0, carryingAnimalsHeight_, 0});
  h.SetLocalRotation(kIdentity);
  h.SetLocalScale(glm::vec3(1));
  holder->SetActive(true);

  auto animalCase = std::make_unique<AnimalStorageCase>(animal, holder);
  animalCase->SetIndex(static_cast<int>(carryingAnimalsList_.size()));
  // Moving the unique_ptr into the list does not move the case itself, so this pointer stays good
  // for the flight's callback and for the caller.
  AnimalStorageCase* raw = animalCase.get();

  engine::Transform& a = animal.transform();
  // Detached with its world pose kept, so the flight starts from where the animal stands.
  a.SetParent(nullptr, true);
  // Aims at the holder's rotation as it is now; if the carrier turns during the flight, the
  // landing corrects the difference.
  core::TweenCasePtr rotation = core::TweenExtensions::DORotate(a, h.rotation(), 0.5f);
  const float up = static_cast<float>(engine::Random::Shared().Range(3, 5));
  core::TweenCasePtr flight = core::TweenExtensions::DOBezierFollow(a, h, up, 0, 0.5f);
  if (flight) {
    flight->SetEasing(core::Ease::Type::SineIn);
    // The references resolve to null once their object is gone, so a landing that finds either one
    // missing leaves the case unpicked.
    engine::Ref<engine::GameObject> holderRef(holder);
    engine::Ref<CustomerObjectBrain> animalRef(&animal);
    // Killed with the case (drop, removal, reset), so it never lands in a holder put away.
    flight->OnComplete([raw, holderRef, animalRef] {
      engine::GameObject* landing = holderRef.Get();
      CustomerObjectBrain* arrived = animalRef.Get();
      if (landing == nullptr || arrived == nullptr)
        return;
      // From here the animal moves with its holder. The picked flag comes last, because it opens
      // the case to GetObject, RemoveObject and the late update.
      arrived->transform().SetParent(&landing->transform(), false);
      arrived->transform().SetLocalPosition(glm::vec3(0));
      arrived->transform().SetLocalRotation(kIdentity);
      raw->SetPicked(true);
    });
    animalCase->SetFlight(flight, rotation);
  } else {
    animalCase->SetPicked(true);
  }

  carryingAnimalsList_.push_back(std::move(animalCase));
  isAnimalCarrying_ = true;
  // Counted at take-off, not at landing, so an animal picked up while this one is still flying
  // gets its own place: after a first animal 0.5 high, the second holder sits at 0.5.
  carryingAnimalsHeight_ += animal.GetCarryingHeight();
  if (brain != nullptr)
    brain->Dispatch<AddedCustomerToStorageSignal>();
  return raw;
}

void ObjectCarryController::StartDelivering() {
  if (ObjectStateMachineController* machine = StateMachineController())
    machine->SetState(ObjectState::DeliveringCustomerObject);
}

CustomerObjectBrain* ObjectCarryController::GetObject(
    std::span<const scene::CustomerRecord::Type> allowedAnimalTypes) const {
  // Walks from the top down and passes over animals that are in flight, gone or without a customer
  // record, so the result can come from lower in the stack. An empty list of allowed types gives
  // nullptr.
  for (auto it = carryingAnimalsList_.rbegin(); it != carryingAnimalsList_.rend(); ++it) {
    CustomerObjectBrain* animal = (*it)->CustomerObjectBrain();
    if (!(*it)->IsPicked() || animal == nullptr || animal->Customer() == nullptr)
      continue;
    if (std::find(allowedAnimalTypes.begin(), allowedAnimalTypes.end(),
                  animal->Customer()->CustomerType) != allowedAnimalTypes.end())
      return animal;
  }
  return nullptr;
}

// Gives -1 for an animal that is not held and also for one still flying in.
int ObjectCarryController::FindArrived(const CustomerObjectBrain& animal) const {
  for (int i = static_cast<int>(carryingAnimalsList_.size()) - 1; i >= 0; --i) {
    const auto& animalCase = carryingAnimalsList_[static_cast<std::size_t>(i)];
    if (animalCase->IsPicked() && animalCase->CustomerObjectBrain() == &animal)
      return i;
  }
  return -1;
}

// Takes a landed animal out of the stack and leaves it unparented at its world pose, for the
// caller to place. Returns false and changes nothing when the animal is not held or has not
// landed.
bool ObjectCarryController::RemoveObject(CustomerObjectBrain& animal) {
  const int index = FindArrived(animal);
  if (index < 0)
    return false;
  // Must come before the Reset, so that the animal is no longer under the holder when that is put
  // away.
  animal.transform().SetParent(nullptr, true);
  carryingAnimalsList_[static_cast<std::size_t>(index)]->Reset();
  carryingAnimalsList_.erase(carryingAnimalsList_.begin() + index);
  HumanObjectBrain* brain = ObjectBrain();
  // The hands go down only with the last animal; with others left they stay up.
  if (carryingAnimalsList_.empty()) {
    if (brain != nullptr)
      brain->DisableHands(kLowerHandsDuration);
    carryingAnimalsHeight_ = 0;
    isAnimalCarrying_ = false;
  }
  // At this point the list and count are already right, but the remaining holders have not moved
  // down yet; RegroupAnimals does that after the listeners have run.
  if (brain != nullptr) {
    RemovedCustomerFromStorageSignal removed;
    removed.RemainAmount = static_cast<int>(carryingAnimalsList_.size());
    brain->Dispatch(removed);
  }
  RegroupAnimals();
  return true;
}

// Rebuilds indexes and offsets from the bottom up: with heights 0.5, 0.4 and 0.6, losing the
// lowest puts the others at 0 and 0.4 and makes the total 1.0. A case whose animal is gone adds no
// height.
void ObjectCarryController::RegroupAnimals() {
  float height = 0;
  for (std::size_t i = 0; i < carryingAnimalsList_.size(); ++i) {
    AnimalStorageCase& animalCase = *carryingAnimalsList_[i];
    animalCase.SetIndex(static_cast<int>(i));
    if (engine::GameObject* holder = animalCase.StorageObject())
      holder->transform().SetLocalPosition({0, height, 0});
    if (CustomerObjectBrain* animal = animalCase.CustomerObjectBrain())
      height += animal->GetCarryingHeight();
  }
  carryingAnimalsHeight_ = height;
}

namespace {
// Off the holder and down to a random spot within 5 m of `origin`; told it landed at the end.
// Detached before its holder is put away: an animal still under it would be switched off and on
// again with it on the way down.
void DropToGround(CustomerObjectBrain& animal, glm::vec3 origin) {
  glm::vec3 offset = engine::Random::Shared().InsideUnitSphere();
  // Flattened so that the animal lands at the height of the origin: a sample of (0.6, 0.5, 0)
  // becomes (0.6, 0, 0) and ends 3 m away along x.
  offset.y = 0;
  animal.transform().SetParent(nullptr, true);
  core::TweenCasePtr drop =
      core::TweenExtensions::DOBezierMove(animal.transform(), origin + 5.0f * offset, 3, 0, 0.3f);
  engine::Ref<CustomerObjectBrain> animalRef(&animal);
  // Used by both ways out, so the animal hears that it was dropped even when no tween could be
  // started.
  auto landed = [animalRef] {
    if (CustomerObjectBrain* alive = animalRef.Get())
      alive->Dispatch<DroppedObjectSignal>();
  };
  if (!drop) {
    landed();
    return;
  }
  // Tied to the animal and not to the carrier, so a carrier that goes away does not cut the fall
  // short.
  drop->SetLifetime(animal.gameObject().Lifetime());
  drop->OnComplete(landed);
}
}  // namespace

// Empties the whole stack, including animals still flying in, and scatters them around the
// carrier. With disableHands false the hands are left as they are.
void ObjectCarryController::DropObjects(bool disableHands) {
  const glm::vec3 origin = transform().position();
  while (!carryingAnimalsList_.empty()) {
    // Off the list before the animal is touched, so whoever looks at the stack meanwhile no longer
    // finds it.
    std::unique_ptr<AnimalStorageCase> animalCase = std::move(carryingAnimalsList_.back());
    carryingAnimalsList_.pop_back();
    if (CustomerObjectBrain* animal = animalCase->CustomerObjectBrain())
      DropToGround(*animal, origin);
    // The flight into the hands stops here: the animal must not land in a holder put away.
    animalCase->Reset();
  }
  isAnimalCarrying_ = false;
  carryingAnimalsHeight_ = 0;
  if (disableHands) {
    if (HumanObjectBrain* brain = ObjectBrain())
      brain->DisableHands(kLowerHandsDuration);
  }
}

void ObjectCarryController::PlaceAnimalOnGround(const PlaceCustomerOnGroundSignal& signal) {
  // Kept because the animation event comes later and carries no data; OnPlaceAnimation then reads
  // from here which animals to set down. A new request replaces one still waiting for its event.
  cachePlaceCustomerSignal_.IsAnimation = signal.IsAnimation;
  cachePlaceCustomerSignal_.IsPlaceTreatedCustomer = signal.IsPlaceTreatedCustomer;
  HumanObjectBrain* brain = ObjectBrain();
  if (signal.IsAnimation && brain != nullptr && brain->ServerAnimator() != nullptr) {
    brain->ServerAnimator()->SetTrigger(PICK_HASH());
    return;
  }
  OnPlaceAnimation();
}

// Picks a spot in a fan ahead of the carrier: a variation of 45 gives an angle from -45 to 45
// degrees about the vertical axis. At angle 0 and distance 2 the spot lies two units straight
// ahead.
glm::vec3 ObjectCarryController::GetRandomPlaceCustomerPosition(float angleVariation,
                                                                float distanceRangeMin,
                                                                float distanceRangeMax) const {
  engine::Random& random = engine::Random::Shared();
  const float angle = glm::radians(random.Range(-angleVariation, angleVariation));
  const float distance = random.Range(distanceRangeMin, distanceRangeMax);
  const glm::vec3 direction = glm::angleAxis(angle, glm::vec3(0, 1, 0)) * transform().forward();
  return transform().position() + distance * direction;
}

void ObjectCarryController::OnPlaceAnimation() {
  // The animation event can arrive after the animals have already been dropped or handed over.
  if (!isAnimalCarrying_)
    return;
  // Runs from the top down, so that erasing a case does not shift those still to be visited.
  for (int i = static_cast<int>(carryingAnimalsList_.size()) - 1; i >= 0; --i) {
    // RemoveObject sends signals, and a listener may shorten the list further, so the index is
    // checked again on each round.
    if (static_cast<std::size_t>(i) >= carryingAnimalsList_.size())
      continue;
    CustomerObjectBrain* animal =
        carryingAnimalsList_[static_cast<std::size_t>(i)]->CustomerObjectBrain();
    if (animal == nullptr)
      continue;
    // Sets down only animals whose treated state matches the request: with the flag false, treated
    // ones stay in the hands.
    if (animal->IsTreated() != cachePlaceCustomerSignal_.IsPlaceTreatedCustomer)
      continue;
    // Refused for an animal still flying in, which ends the pass.
    if (!RemoveObject(*animal))
      break;
    // Every animal set down in this pass flies on its own tweens; the members keep the last.
    engine::Transform& a = animal->transform();
    animalPlacingRotationTweenCase_ =
        core::TweenExtensions::DORotate(a, transform().rotation(), 0.3f);
    glm::vec3 target = GetRandomPlaceCustomerPosition(45, 0.5f, 3);
    // A zone with a spawner has the last word on the spot, which was chosen without regard to the
    // zone.
    if (scene::Zone* zone = animal->Zone(); zone != nullptr && zone->animalSpawner != nullptr)
      target = zone->animalSpawner->NormalizePositionInSpawnZone(target);
    animalPlacingPositionTweenCase_ = core::TweenExtensions::DOMove(a, target, 0.3f);
    if (!animalPlacingPositionTweenCase_)
      continue;
    animalPlacingPositionTweenCase_->SetEasing(core::Ease::Type::SineOut);
    engine::Ref<CustomerObjectBrain> animalRef(animal);
    animalPlacingPositionTweenCase_->OnComplete([this, animalRef] {
      if (CustomerObjectBrain* alive = animalRef.Get())
        alive->Dispatch<PlacedOnGroundSignal>();
      // Each animal that lands schedules its own return, so the state is checked when the call
      // runs: once one of them has sent the carrier back to waiting, the others leave it alone.
      core::TweenCasePtr delayed = core::Tween::DelayedCall(0.5f, [this] {
        ObjectStateMachineController* machine = StateMachineController();
        if (machine != nullptr && machine->CurrentState() != ObjectState::ReturnToWaiting)
          machine->SetState(ObjectState::ReturnToWaiting);
      });
      // The call uses this controller, so it must not outlast the carrier.
      if (delayed)
        delayed->SetLifetime(gameObject().Lifetime());
    });
    // Tied to the carrier too: nothing of it runs once the carrier is recycled.
    animalPlacingPositionTweenCase_->SetLifetime(gameObject().Lifetime());
  }
}

void ObjectCarryController::OnCustomerPicked(CustomerObjectBrain& animal) {
  // Stopped first, or the put-down tweens would go on pulling at the animal after someone has
  // picked it up.
  KillPlacing();
  // The result is ignored on purpose: an animal already set down has left the stack, and the steps
  // below still apply.
  RemoveObject(animal);
  HumanObjectBrain* brain = ObjectBrain();
  if (brain != nullptr)
    brain->DisableHands(0);
  ObjectStateMachineController* machine = StateMachineController();
  // The killed tween no longer brings the carrier back to waiting on landing, so that happens here
  // once the hands are empty. Movement is stopped before the state changes.
  if (carryingAnimalsList_.empty() && machine != nullptr &&
      machine->CurrentState() != ObjectState::ReturnToWaiting) {
    if (brain != nullptr)
      brain->Dispatch<StopMovementSignal>();
    machine->SetState(ObjectState::ReturnToWaiting);
  }
}

void ObjectCarryController::TakeAnimal(CustomerObjectBrain* animal) {
  ObjectStateMachineController* machine = StateMachineController();
  if (machine == nullptr)
    return;
  auto* picking = dynamic_cast<ShipperPickingObjectStateBehaviour*>(
      machine->GetState(ObjectState::PickingCustomerObject));
  // Set before the state change, so that the picking state already has its target when it is
  // entered. Nothing joins the stack here.
  if (picking != nullptr)
    picking->SetAnimal(animal);
  machine->SetState(ObjectState::PickingCustomerObject);
}

void ObjectCarryController::OnChangeStorageTransform(engine::Transform* storage) {
  // With nothing carried there is no holder to move, and the next pickup asks Anchor for its
  // parent anyway.
  if (!isAnimalCarrying_ || storage == nullptr)
    return;
  for (auto& animalCase : carryingAnimalsList_) {
    if (engine::GameObject* holder = animalCase->StorageObject()) {
      holder->transform().SetParent(storage, false);
      holder->transform().SetLocalRotation(kIdentity);
      holder->transform().SetLocalPosition(static_cast<float>(animalCase->Index()) *
                                           HumanObjectBrain::STORAGE_OFFSET);
    }
  }
  if (HumanObjectBrain* brain = ObjectBrain())
    brain->EnableHands(0);
  // Has the last word on positions: offsets summed from the animals' heights replace the even
  // spacing set above.
  RegroupAnimals();
}

void ObjectCarryController::LateUpdate() {
  if (!updateCarryingPositionEveryFrame || !isAnimalCarrying_)
    return;
  for (const auto& animalCase : carryingAnimalsList_) {
    engine::Transform* animal = animalCase->Transform();
    engine::GameObject* holder = animalCase->StorageObject();
    // Animals in flight are left out, because their tween is still moving them; the picked ones
    // are set to their holder's world pose.
    if (animalCase->IsPicked() && animal != nullptr && holder != nullptr)
      animal->SetPositionAndRotation(holder->transform().position(),
                                     holder->transform().rotation());
  }
}

// Unlike DropObjects, nothing is thrown to the ground: the animals disappear together with the
// carrier, whether they had landed or not.
void ObjectCarryController::OnDisable() {
  while (!carryingAnimalsList_.empty()) {
    std::unique_ptr<AnimalStorageCase> animalCase = std::move(carryingAnimalsList_.back());
    carryingAnimalsList_.pop_back();
    CustomerObjectBrain* animal = animalCase->CustomerObjectBrain();
    if (animal != nullptr) {
      // Sent while the animal is still switched on and under its holder, before the steps that
      // take it apart.
      animal->Dispatch<DisableDemandSignal>();
      // Switched off before it leaves the switched-off carrier, so it never wakes at the root.
      animal->gameObject().SetActive(false);
      animal->transform().SetParent(nullptr, false);
      animal->transform().SetPositionAndRotation(glm::vec3(0), kIdentity);
    }
    // Ends any flight before the animal is destroyed, so no tween goes on moving a copy that is
    // back in its pool.
    animalCase->Reset();
    // Taken away with its carrier: its life ends here and the copy goes back to its pool.
    if (animal != nullptr)
      animal->Destroy();
  }
  isAnimalCarrying_ = false;
  carryingAnimalsHeight_ = 0;
}

}  // namespace zorrel::world
