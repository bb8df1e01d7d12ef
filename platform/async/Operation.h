// Awaiting an engine operation that finishes on its own (a scene load, an asset request): any
// object with `isDone` (a flag or a call) and a `completed` event. Awaiting a finished operation
// continues at once; otherwise the coroutine resumes inside the operation's completion event.
#pragma once

#include <coroutine>
#include <utility>

#include "platform/async/Task.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Event.h"

namespace zorrel::async {

template <class Op>
concept EngineOperation = requires(Op& op) {
  op.completed.Subscribe([] {});
}
&&(
    requires(const Op& op) { static_cast<bool>(op.isDone()); } ||
    requires(const Op& op) { static_cast<bool>(op.isDone); });

namespace detail {
template <class Op>
bool OperationDone(const Op& op) {
  if constexpr (requires { op.isDone(); }) {
    return op.isDone();
  } else {
    return op.isDone;
  }
}
}  // namespace detail

// The operation must outlive the wait (the engine keeps its operations until they complete).
template <EngineOperation Op>
class OperationAwaiter {
 public:
  OperationAwaiter(Op& op, CancellationToken token) : op_(op), token_(std::move(token)) {}
  OperationAwaiter(const OperationAwaiter&) = delete;
  OperationAwaiter& operator=(const OperationAwaiter&) = delete;

  bool await_ready() const { return token_.IsCancelled() || detail::OperationDone(op_); }
  void await_suspend(std::coroutine_handle<> awaiting) {
    onDone_ = op_.completed.Subscribe([this, awaiting] {
      onCancel_.Reset();
      awaiting.resume();
    });
    onCancel_ = token_.OnCancelled([this, awaiting] {
      onDone_.Reset();
      canceled_ = true;
      awaiting.resume();
    });
  }
  Op& await_resume() {
    onDone_.Reset();
    onCancel_.Reset();
    if (canceled_ || token_.IsCancelled())
      throw Canceled();
    return op_;
  }

 private:
  Op& op_;
  CancellationToken token_;
  Subscription onDone_;
  Subscription onCancel_;
  bool canceled_ = false;
};

template <EngineOperation Op>
OperationAwaiter<Op> Await(Op& op, CancellationToken token = {}) {
  return OperationAwaiter<Op>(op, std::move(token));
}

}  // namespace zorrel::async
