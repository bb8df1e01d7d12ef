// Keeps exactly one behaviour of an owner active, one behaviour per state. Changes are
// re-entrant: a behaviour that sets another state while it is activated finishes that change
// inside its own activation.
#pragma once

#include <algorithm>
#include <exception>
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
  int StatesCount() const { return static_cast<int>(states_.size()); }
  EventSink<T> OnStateChanged() { return onStateChanged_.Sink(); }

  void Initialise(K* parent) {
    onStateChanged_.Clear();
    parentBehaviour_ = parent;
    states_.clear();
    RegisterStates();
  }
  void Initialise(K* parent, T defaultState) {
    Initialise(parent);
    SetState(defaultState);
  }
  void InitialiseDefault() { activeStateBehaviour_ = &emptyBehaviour_; }

  // A state listed twice keeps its first behaviour (logged).
  void RegisterState(BaseStateBehaviour* behaviour, T state) {
    if (Find(state) != states_.end()) {
      engine::Debug::LogError(fmt::format("[StateMachine] {0}: state {1} is registered twice",
                                          OwnerName(), StateName(state)));
      return;
    }
    states_.push_back({state, behaviour});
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
      onStateChanged_(state);
      next->OnStateActivated();
    } catch (const std::exception& e) {
      engine::Debug::LogException(e.what());
    }
  }

  BaseStateBehaviour* GetState(T state) const {
    auto found = Find(state);
    return found != states_.end() ? found->behaviour : nullptr;
  }
  void BlockStateMachine(bool value) { isBlockChangeState_ = value; }

  virtual void UnInitialise() {
    for (const Entry& entry : states_)
      entry.behaviour->OnStateDisabled();
    states_.clear();
  }

  // Back to the state of a new machine (no owner, no states, nothing active, not blocked, no
  // listeners), keeping its storage: an owner that lives many times starts each life with it.
  void Reset() {
    onStateChanged_.Clear();
    currentState_ = T{};
    previousState_ = T{};
    states_.clear();
    isBlockChangeState_ = false;
    activeStateBehaviour_ = nullptr;
    parentBehaviour_ = nullptr;
  }

 protected:
  virtual void RegisterStates() = 0;
  virtual std::string OwnerName() const { return "?"; }
  virtual std::string StateName(T state) const { return std::to_string(static_cast<int>(state)); }

 private:
  Event<T> onStateChanged_;
  // An owner has a handful of states: a list in registration order beats a tree.
  struct Entry {
    T state;
    BaseStateBehaviour* behaviour;
  };
  auto Find(T state) const {
    return std::find_if(states_.begin(), states_.end(),
                        [state](const Entry& entry) { return entry.state == state; });
  }

  T currentState_{};
  T previousState_{};
  std::vector<Entry> states_;
  bool isBlockChangeState_ = false;
  BaseStateBehaviour* activeStateBehaviour_ = nullptr;
  K* parentBehaviour_ = nullptr;
  BaseStateBehaviour emptyBehaviour_;
};

}  // namespace zorrel::world
