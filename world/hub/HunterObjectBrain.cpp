/*
 * Makes a worker follow one animal or one piece of loot. Initialise() begins the life, indexing
 * the components and reading the multipliers; the hiring then calls Initialise(item), and
 * UnInitialise drops the targets and the hired mark. The aimed animal is kept by the
 * InteractionController and the loot here, and the loot wins when both are set. Stat changes
 * arrive in StatContainer_OnStatChanged, which works out speed and carry capacities again.
 */
#include "world/hub/HunterObjectBrain.h"

#include <fmt/format.h>

#include "core/reflection/ContainerUtils.h"
#include "platform/animation/Animator.h"
#include "platform/di/Container.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "scene/views/EmojiController.h"
#include "world/health/DropItemBehaviour.h"
#include "world/interaction/InteractionController.h"
#include "world/movement/MovementController.h"
#include "world/upgrades/PlayerUpgradeController.h"

namespace zorrel::world {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<HunterObjectBrain>(), true);

// Hands layer of the hunter's animator that the hand poses play on.
constexpr int kHandsLayer = 1;

// A missing stat counts as 1, which leaves the scaled value equal to its source.
float MultiplierOf(const StatContainer& stats, StatType type) {
  return stats.HasStat(type) ? stats.GetStatValue(type) : 1.0f;
}
}  // namespace

void HunterObjectBrain::Initialise() {
  HumanObjectBrain::Initialise();
  // The stats are back to the template's, so are the multipliers read from them.
  speedMultiplier = MultiplierOf(statContainer, StatType::SpeedMultiplier);
  strengthMultiplier = MultiplierOf(statContainer, StatType::StrengthMultiplier);
}

void HunterObjectBrain::Initialise(const std::string& item) {
  allowedItem = item;
  isInit = true;
  if (playerUpgradeController == nullptr) {
    if (di::Container* container = core::ContainerUtils::TryGetCurrentContainer())
      playerUpgradeController = container->TryResolve<PlayerUpgradeController>();
  }
}

void HunterObjectBrain::UnInitialise() {
  if (!IsAlive())
    return;
  // The targets were this life's: the next one starts with none, and is hired anew.
  targetRecycled_.Reset();
  lootPickedUp_.Reset();
  // Cleared directly, not through RemoveTarget, so the end of a life does not raise OnRemoveTarget
  // here.
  dropItemTarget_ = nullptr;
  if (interactionController_ != nullptr)
    interactionController_->SetAimingTarget(nullptr);
  isInit = false;
  HumanObjectBrain::UnInitialise();
}

void HunterObjectBrain::InitController(engine::GameObject& object) {
  Register(typeid(IObjectAnimationController), this, "controller interface");
  HumanObjectBrain::InitController(object);
  // Looked up after the base call, which fills the table GetController searches; null when the
  // hunter has no such component.
  interactionController_ = GetController<world::InteractionController>();
}

void HunterObjectBrain::InitialiseUpgrade(PlayerUpgradeController& controller) {
  HumanObjectBrain::InitialiseUpgrade(controller);
  controller.InitializeTargetUpgrade(*this, scene::TargetType::Hunter);
}

ObjectBrain* HunterObjectBrain::CurrentTarget() const {
  return interactionController_ != nullptr ? interactionController_->AimingTarget() : nullptr;
}

void HunterObjectBrain::SetAnimalTarget(ObjectBrain* target) {
  // Runs even when nothing was aimed at, so each call raises OnRemoveTarget before the new aim is
  // set. Passing nullptr just lets the current animal go.
  RemoveTarget(CurrentTarget());
  if (target == nullptr)
    return;
  if (interactionController_ == nullptr) {
    engine::Debug::LogError(fmt::format(
        "[HunterObjectBrain] {0} has no InteractionController to aim with", gameObject().name()));
    return;
  }
  interactionController_->SetAimingTarget(target);
  // ObjectBrain::Destroy raises OnRecycle before the pool takes the animal, so the aim is dropped
  // before that copy can start another life.
  targetRecycled_ =
      target->OnRecycle().Subscribe([this](ObjectBrain& recycled) { RemoveTarget(&recycled); });
}

void HunterObjectBrain::RemoveTarget(ObjectBrain* /*brain*/) {
  targetRecycled_.Reset();
  if (interactionController_ != nullptr)
    interactionController_->SetAimingTarget(nullptr);
  onRemoveTarget_();
}

void HunterObjectBrain::SetDropItemTarget(DropItemBehaviour* loot) {
  dropItemTarget_ = loot;
  // Ends the watch on the former loot, whose later pick-up must not clear a newer target.
  // Replacing loot raises no OnRemoveTarget here, and the aimed animal stays set.
  lootPickedUp_.Reset();
  if (loot == nullptr)
    return;
  lootPickedUp_ = loot->OnPickedUp().Subscribe([this] {
    dropItemTarget_ = nullptr;
    lootPickedUp_.Reset();
    onRemoveTarget_();
  });
}

glm::vec3 HunterObjectBrain::GetTargetPosition() const {
  if (const DropItemBehaviour* loot = DropItemTarget())
    return loot->transform().position();
  if (const ObjectBrain* animal = CurrentTarget())
    return animal->transform().position();
  // The origin can also be a real position; GetCurrentTarget tells the two apart by returning
  // nullptr.
  return glm::vec3(0);
}

engine::Component* HunterObjectBrain::GetCurrentTarget() const {
  if (DropItemBehaviour* loot = DropItemTarget())
    return loot;
  return CurrentTarget();
}

void HunterObjectBrain::PlayAnimation(AnimationState state) {
  currentState = state;
  switch (state) {
    case AnimationState::None:
    case AnimationState::Idle:
      SetHandLayerWeight(0, 0, 0);
      break;
    case AnimationState::Attack:
    case AnimationState::HoldItem:
      // A duration of 0 ends a running hands tween and sets the weight at once, so the layer has
      // full weight before the pose starts.
      SetHandLayerWeight(0, 1, 1);
      if (serverAnimator != nullptr)
        serverAnimator->Play(state == AnimationState::Attack ? attackHashId : holdingHashId,
                             kHandsLayer);
      break;
    default:
      break;
  }
}

void HunterObjectBrain::StatContainer_OnStatChanged(StatDataElement& element) {
  switch (element.Type) {
    case StatType::SpeedMultiplier:
      speedMultiplier = element.Value();
      ApplySpeed();
      break;
    // Kept from the base handler, which would set the plain value: with speed 3 and multiplier 1.5
    // it would set 3, while ApplySpeed sets 4.5.
    case StatType::NurseMovementSpeed:
      ApplySpeed();
      break;
    case StatType::StrengthMultiplier:
      strengthMultiplier = element.Value();
      ApplyCarryCapacities();
      break;
    case StatType::NurseItemCarryCapacity:
    case StatType::NurseAnimalCapacity:
      ApplyCarryCapacities();
      break;
    default:
      HumanObjectBrain::StatContainer_OnStatChanged(element);
      break;
  }
}

void HunterObjectBrain::ApplySpeed() {
  if (movementController_ != nullptr && statContainer.HasStat(StatType::NurseMovementSpeed))
    movementController_->SetSpeed(statContainer.GetStatValue(StatType::NurseMovementSpeed) *
                                  speedMultiplier);
}

// Into the stats the carriers read: items into ItemCarryCapacity as for any worker, animals into
// ObjectCarryCapacity.
void HunterObjectBrain::ApplyCarryCapacities() {
  MirrorScaled(StatType::NurseItemCarryCapacity, StatType::ItemCarryCapacity);
  MirrorScaled(StatType::NurseAnimalCapacity, StatType::ObjectCarryCapacity);
}

void HunterObjectBrain::MirrorScaled(StatType source, StatType target) {
  // Both stats must exist, otherwise the target keeps its value. A capacity of 4 at strength 1.5
  // becomes 6. The target types land in the default cases here and in the base, so a change raised
  // by this write starts no loop.
  if (statContainer.HasStat(source) && statContainer.HasStat(target))
    statContainer.SetBaseStatValue(target, statContainer.GetStatValue(source) * strengthMultiplier,
                                   true);
}

}  // namespace zorrel::world
