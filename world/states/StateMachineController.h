// Keeps exactly one behaviour of an owner active, one behaviour per state. Changes are
// re-entrant: a behaviour that sets another state while it is activated finishes that change
// inside its own activation.
#pragma once

#include <exception>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Event.h"
#include "world/states/BaseStateBehaviour.h"

namespace zorrel::world {

template <class K, class T>
class StateMachineController {
 public:
  virtual ~StateMachineController() = default;

  T CurrentState() const { return currentState_; }
  T PreviousState() const { return previousState_; }
  BaseStateBehaviour* ActiveStateBehaviour() const { return activeStateBehaviour_; }
  K* ParentBehaviour() const { return parentBehaviour_; }
  bool IsBlocked() const { return isBlockChangeState_; }
  int StatesCount() const { return statesCount_; }
  Event<T> OnStateChanged;

  void Initialise(K* parent) {
    OnStateChanged.Clear();
    parentBehaviour_ = parent;
    stateBehaviours_.clear();
    stateBehavioursLink_.clear();
    statesCount_ = 0;
    RegisterStates();
  }
  void Initialise(K* parent, T defaultState) {
    Initialise(parent);
    SetState(defaultState);
  }
  void InitialiseDefault() { activeStateBehaviour_ = &emptyBehaviour_; }

  // A state listed twice keeps its first behaviour (logged).
  void RegisterState(BaseStateBehaviour* behaviour, T state) {
    if (stateBehavioursLink_.contains(state)) {
      engine::Debug::LogError(fmt::format("[StateMachine] {0}: state {1} is registered twice",
                                          OwnerName(), StateName(state)));
      return;
    }
    stateBehavioursLink_[state] = statesCount_;
    stateBehaviours_.push_back(behaviour);
    ++statesCount_;
    behaviour->OnStateRegistered();
  }

  void SetState(T state) {
    if (isBlockChangeState_) {
      engine::Debug::LogWarning(
          fmt::format("State machine is blocked. Can't change state to {0}", StateName(state)));
      return;
    }
    try {
      if (state == currentState_)
        return;
      BaseStateBehaviour* next = GetState(state);
      if (next == nullptr) {
        // Nothing changes: the old behaviour stays active and in charge.
        engine::Debug::LogError(fmt::format("[StateMachine] {0} has no behaviour for state {1}",
                                            OwnerName(), StateName(state)));
        return;
      }
      if (activeStateBehaviour_ != nullptr)
        activeStateBehaviour_->OnStateDisabled();
      previousState_ = currentState_;
      currentState_ = state;
      activeStateBehaviour_ = next;
      OnStateChanged(state);
      next->OnStateActivated();
    } catch (const std::exception& e) {
      engine::Debug::LogException(e.what());
    }
  }

  BaseStateBehaviour* GetState(T state) const {
    auto found = stateBehavioursLink_.find(state);
    return found != stateBehavioursLink_.end() ? stateBehaviours_[found->second] : nullptr;
  }
  void BlockStateMachine(bool value) { isBlockChangeState_ = value; }

  virtual void UnInitialise() {
    for (BaseStateBehaviour* behaviour : stateBehaviours_)
      behaviour->OnStateDisabled();
    stateBehaviours_.clear();
    stateBehavioursLink_.clear();
    statesCount_ = 0;
  }

 protected:
  virtual void RegisterStates() = 0;
  virtual std::string OwnerName() const { return "?"; }
  virtual std::string StateName(T state) const {
    return std::to_string(static_cast<int>(state));
  }

 private:
  T currentState_{};
  T previousState_{};
  std::vector<BaseStateBehaviour*> stateBehaviours_;
  std::map<T, int> stateBehavioursLink_;
  int statesCount_ = 0;
  bool isBlockChangeState_ = false;
  BaseStateBehaviour* activeStateBehaviour_ = nullptr;
  K* parentBehaviour_ = nullptr;
  BaseStateBehaviour emptyBehaviour_;
};

}  // namespace zorrel::world
