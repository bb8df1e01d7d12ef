/*
 * Turns move, stop, block and turn signals into orders for a navigation agent and an animator.
 * RegisterEvent wires the signals to their handlers, OnMoveToTarget sets speed and destination,
 * and Update watches for the arrival, stops the agent and runs the callback. Two flags steer this:
 * isMoving_ says a walk is under way, isMovementAllowed_ says one may begin. StopMovement disables
 * the agent, which also keeps Update from reporting the same arrival on the next frame.
 */
#include "world/movement/MovementController.h"

#include <glm/geometric.hpp>

#include "core/tween/TweenExtensions.h"
#include "platform/animation/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/navigation/Navigation.h"

namespace zorrel::world {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<MovementController>(),
     engine::ComponentRegistry::Global().Register<HunterMovementController>(), true);
}  // namespace

int MovementController::RUN_HASH() {
  static const int hash = animation::Animator::StringToHash("Run");
  return hash;
}
int MovementController::MOVEMENT_SPEED_HASH() {
  static const int hash = animation::Animator::StringToHash("Movement Speed");
  return hash;
}
int MovementController::MOVEMENT_MULTIPLIER_HASH() {
  static const int hash = animation::Animator::StringToHash("Movement Multiplier");
  return hash;
}

void MovementController::Awake() {
  navMeshAgent_ = GetComponent<navigation::NavMeshAgent>();
}

void MovementController::Initialize() {
  SetNavMeshAgentActive(false);
  isMoving_ = false;
  core::TweenExtensions::KillActive(rotationTweenCase_);
  rotationTweenCase_.reset();
  moveToTargetPositionCallback_ = nullptr;
  // Counts as a change even when no callback was set: if an arrival callback leads to a new life,
  // Update then sees another number and does not put the old callback back.
  ++callbackGeneration_;
  AllowMovement();
  if (objectAnimator != nullptr)
    objectAnimator->SetBool(RUN_HASH(), false);
}

void MovementController::RegisterEvent(IObjectObserver& observer) {
  subscriptions_.clear();
  subscriptions_.push_back(observer.Subscribe<MoveToTargetPositionSignal>(
      [this](MoveToTargetPositionSignal& signal) { OnMoveToTarget(signal); }));
  subscriptions_.push_back(
      observer.Subscribe<StopMovementSignal>(std::function<void()>([this] { StopMovement(); })));
  subscriptions_.push_back(observer.Subscribe<BlockSignal>([this](BlockSignal& signal) {
    if (signal.Value) {
      BlockMovement();
    } else {
      AllowMovement();
    }
  }));
  subscriptions_.push_back(observer.Subscribe<RotateToTargetSignal>(
      [this](RotateToTargetSignal& signal) { OnRotateToTarget(signal); }));
}

void MovementController::SetNavMeshAgentActive(bool active) {
  if (navMeshAgent_ != nullptr)
    navMeshAgent_->SetEnabled(active);
}

void MovementController::StartMovement() {
  if (isMoving_ || !isMovementAllowed_)
    return;
  SetNavMeshAgentActive(true);
  if (navMeshAgent_ != nullptr)
    navMeshAgent_->SetIsStopped(false);
  if (objectAnimator != nullptr)
    objectAnimator->SetBool(RUN_HASH(), true);
  isMoving_ = true;
}

void MovementController::OnMoveToTarget(const MoveToTargetPositionSignal& signal) {
  // A move under way wins over a new one unless Force is set; a forced one replaces speed,
  // callback and destination without restarting the run.
  if (isMoving_ && !signal.Force)
    return;
  StartMovement();
  world::ObjectBrain* brain = ObjectBrain();
  const float stat =
      brain != nullptr ? brain->GetStatContainer().GetStatValue(StatType::MovementSpeed) : 0.0f;
  // With a stat of 4 and the default factor 1.5, running gives 6 and walking 4.
  const float speed = stat * (signal.IsRunning ? BUFF_MOVEMENT_SPEED_RUN : 1.0f);
  if (navMeshAgent_ != nullptr)
    navMeshAgent_->speed = speed;
  if (objectAnimator != nullptr) {
    if (useMovementSpeedMultiplier) {
      // With no walking speed set yet the ratio means nothing; the animator keeps its value.
      if (nurseMovementSpeed_ != 0) {
        objectAnimator->SetFloat(MOVEMENT_MULTIPLIER_HASH(),
                                 blendTreeMultiplier_ * speed / nurseMovementSpeed_);
      }
    } else {
      objectAnimator->SetFloat(MOVEMENT_SPEED_HASH(), speed);
    }
  }
  // A blocked actor has had its speed refreshed above, but the destination and callback are
  // dropped, not queued.
  if (!isMovementAllowed_)
    return;
  moveToTargetPositionCallback_ = signal.OnComplete;
  ++callbackGeneration_;
  if (navMeshAgent_ != nullptr)
    navMeshAgent_->SetDestination(signal.TargetPosition);
}

void MovementController::Update() {
  navigation::NavMeshAgent* agent = navMeshAgent_;
  if (agent == nullptr || !agent->isActiveAndEnabled())
    return;
  if (!agent->pathPending()) {
    const glm::vec3 velocity = agent->velocity();
    // The velocity test compares squares, so 2.0 stands for a speed of about 1.41: inside the
    // stopping distance an agent that still has a path must slow to that before it counts as
    // arrived.
    const bool arrived = agent->remainingDistance() <= agent->stoppingDistance &&
                         (!agent->hasPath() || glm::dot(velocity, velocity) <= 2.0f);
    if (arrived) {
      // Stopped before the callback runs, so a move sent from inside it finds isMoving_ false and
      // is accepted without Force.
      StopMovement();
      // Moved out while it runs (a copy could allocate): the call back may send the next move,
      // which replaces it. When it sent none, it is kept for a later arrival.
      if (moveToTargetPositionCallback_) {
        // The callback may destroy this component or start another move. The reference reveals the
        // first, the noted count the second.
        const engine::Ref<engine::Component> self(this);
        const unsigned noted = callbackGeneration_;
        std::function<void()> callback = std::move(moveToTargetPositionCallback_);
        moveToTargetPositionCallback_ = nullptr;
        callback();
        if (self.Get() != nullptr && callbackGeneration_ == noted)
          moveToTargetPositionCallback_ = std::move(callback);
      }
    }
  }
  // Writes the real speed as a share of the set one, 3 out of 6 giving 0.5, over the absolute
  // speed OnMoveToTarget put in the same parameter.
  if (updateRunAnimSpeedContinuously && objectAnimator != nullptr && agent->speed != 0)
    objectAnimator->SetFloat(MOVEMENT_SPEED_HASH(), glm::length(agent->velocity()) / agent->speed);
}

void MovementController::StopMovement() {
  if (!isMoving_)
    return;
  isMoving_ = false;
  SetNavMeshAgentActive(false);
  if (objectAnimator != nullptr)
    objectAnimator->SetBool(RUN_HASH(), false);
}

void MovementController::OnRotateToTarget(const RotateToTargetSignal& signal) {
  if (!isMovementAllowed_ && !signal.Force)
    return;
  core::TweenExtensions::KillActive(rotationTweenCase_);
  // The walk ends first, or the agent and the tween could both steer the rotation.
  StopMovement();
  rotationTweenCase_ = core::TweenExtensions::DOLookAt(*this, signal.TargetPosition, 0.15f);
  if (rotationTweenCase_)
    rotationTweenCase_->SetLifetime(gameObject().Lifetime());
}

void MovementController::BlockMovement() {
  isMovementAllowed_ = false;
  // An actor caught walking is frozen together with its animator; one that stands keeps its
  // animator running and just may not start.
  if (!isMoving_)
    return;
  isMoving_ = false;
  SetNavMeshAgentActive(false);
  if (objectAnimator != nullptr) {
    // Cleared before the animator is switched off, so the run does not resume when AllowMovement
    // switches it on again.
    objectAnimator->SetBool(RUN_HASH(), false);
    objectAnimator->SetEnabled(false);
  }
}

void MovementController::AllowMovement() {
  isMovementAllowed_ = true;
  if (objectAnimator != nullptr)
    objectAnimator->SetEnabled(true);
}

void MovementController::SetSpeed(float value) {
  // Kept as the divisor of the blend ratio in OnMoveToTarget; the agent's own speed lasts until
  // the next move signal rewrites it.
  nurseMovementSpeed_ = value;
  if (navMeshAgent_ != nullptr)
    navMeshAgent_->speed = value;
}
void MovementController::SetAcceleration(float value) {
  if (navMeshAgent_ != nullptr)
    navMeshAgent_->acceleration = value;
}
void MovementController::SetAngularSpeed(float value) {
  if (navMeshAgent_ != nullptr)
    navMeshAgent_->angularSpeed = value;
}
void MovementController::SetBlendTreeMultiplier(float value) {
  blendTreeMultiplier_ = value;
  if (objectAnimator != nullptr)
    objectAnimator->SetFloat(MOVEMENT_MULTIPLIER_HASH(), value);
}

void MovementController::OnDisable() {
  SetNavMeshAgentActive(false);
}

}  // namespace zorrel::world
