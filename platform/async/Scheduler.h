// Where waiting coroutines sit until the frame loop resumes them: one list for the update phase
// (time, frames, conditions) and one for the end of the frame. A wait is a node inside the
// awaiting coroutine's own frame, so waiting allocates nothing. One scheduler per Host run.
#pragma once

#include <coroutine>

#include "platform/async/Task.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Host.h"
#include "platform/engine/IntrusiveList.h"

namespace zorrel::async::detail {

enum class WaitPhase { Update, EndOfFrame };

// One waiting coroutine. `poll` answers whether the wait is over; it runs once a frame in the
// wait's phase. A node must stay where it is while it waits (it lives in a coroutine frame).
struct WaitNode {
  WaitNode() = default;
  WaitNode(const WaitNode&) = delete;
  WaitNode& operator=(const WaitNode&) = delete;

  WaitNode* prev = nullptr;
  WaitNode* next = nullptr;
  bool (*poll)(WaitNode&) = nullptr;
  std::coroutine_handle<> handle;
  IntrusiveList<WaitNode>* list = nullptr;  // where it waits
  CancellationRegistration onCancel;
  bool canceled = false;
};

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The scheduler of the current Host run.
  static Scheduler& Current() { return engine::Host::Current().Get<Scheduler>(); }

  // Parks `node` until its poll says yes, or until `token` is cancelled: then the coroutine is
  // resumed at once with `canceled` set.
  void Add(WaitNode& node, WaitPhase phase, const CancellationToken& token);

  bool HasWaiting() const { return update_.head != nullptr || endOfFrame_.head != nullptr; }

 private:
  struct List : IntrusiveList<WaitNode> {
    // Polls every node present when the pass starts; nodes added during it wait for the next.
    void Run();
  };
  List& ListOf(WaitPhase phase) { return phase == WaitPhase::Update ? update_ : endOfFrame_; }

  List update_;
  List endOfFrame_;
  Subscription updateHook_;
  Subscription endOfFrameHook_;
};

// Awaiter base for waits resumed by the scheduler: `Derived` supplies `Poll()`, and may supply
// `ReadyAtOnce()`, called when the wait begins (a delay notes its start there); true means no
// wait at all.
template <class Derived, WaitPhase Phase = WaitPhase::Update>
class ScheduledWait : public WaitNode {
 public:
  explicit ScheduledWait(CancellationToken token) : token_(std::move(token)) {}

  bool await_ready() {
    if (token_.IsCancelled()) {
      canceled = true;
      return true;
    }
    return self().ReadyAtOnce();
  }
  void await_suspend(std::coroutine_handle<> awaiting) {
    handle = awaiting;
    poll = [](WaitNode& node) { return static_cast<Derived&>(node).Poll(); };
    Scheduler::Current().Add(*this, Phase, token_);
  }
  void await_resume() {
    onCancel.Reset();
    if (canceled)
      throw Canceled();
  }

 protected:
  bool ReadyAtOnce() { return false; }

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
  CancellationToken token_;
};

}  // namespace zorrel::async::detail
