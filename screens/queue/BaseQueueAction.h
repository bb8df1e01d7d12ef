// The plain queued action and the base of the others: it keeps what the queue reads, raises its
// three events, waits out its delay on unscaled time (queued UI also runs while the game is
// paused at a time scale of 0) and completes once. Work that throws is logged with the action's
// id and completes the action, so what waits for it is released.
//
// An action can come from a memory pool (spawned with the pool, its id and its location); it
// goes back to its pool when it is disposed, and only once.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/MemoryPool.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Event.h"
#include "platform/engine/Subscription.h"
#include "screens/queue/IGameQueueAction.h"

namespace zorrel::screens {

class BaseQueueAction : public IGameQueueAction,
                        public std::enable_shared_from_this<BaseQueueAction> {
 public:
  BaseQueueAction(std::string actionId, std::string location);
  BaseQueueAction(const BaseQueueAction&) = delete;
  BaseQueueAction& operator=(const BaseQueueAction&) = delete;
  ~BaseQueueAction() override;

  const std::string& actionId() const final { return actionId_; }
  const std::vector<std::string>& dependActions() const final { return dependActions_; }
  const std::string& location() const final { return location_; }
  const std::any& state() const final { return state_; }
  float delay() const final { return delay_; }
  bool isExecuting() const final { return isExecuting_; }
  // Disposed and not spawned again: the action does nothing more.
  bool isDisposed() const { return isDisposed_; }

  EventSink<IGameQueueAction&> OnExecute() final { return onExecute_.Sink(); }
  EventSink<IGameQueueAction&> OnStart() final { return onStart_.Sink(); }
  EventSink<IGameQueueAction&> OnComplete() final { return onComplete_.Sink(); }

  void Execute() override;
  void Complete() override;
  void Dispose() override;

  BaseQueueAction& SetState(std::any state) final;
  BaseQueueAction& SetDelay(float delay) final;
  BaseQueueAction& SetDependActions(std::vector<std::string> dependActions) final;

  // The memory pool's hooks.
  void OnSpawned(di::PoolHandle pool, std::string actionId, std::string location);
  void OnDespawned();

 protected:
  // The action's work; the base raises OnStart.
  virtual void Action();
  // Cancelled when the action is disposed or destroyed: the work's waits and callbacks end.
  CancellationToken Lifetime() const { return lifetime_.Token(); }
  // Logs a failure of the work under the action's id and completes it.
  void Fail(const char* what);

 private:
  void Reset(std::string actionId, std::string location);
  void RunAction();

  std::string actionId_;
  std::vector<std::string> dependActions_;
  std::string location_;
  std::any state_;
  float delay_ = -1;
  bool isExecuting_ = false;
  bool isDisposed_ = false;
  bool isCompleting_ = false;
  Event<IGameQueueAction&> onExecute_;
  Event<IGameQueueAction&> onStart_;
  Event<IGameQueueAction&> onComplete_;
  di::PoolHandle pool;
  Subscription delayTimer_;
  CancellationSource lifetime_;
};

}  // namespace zorrel::screens
