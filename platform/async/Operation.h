// Awaiting an engine operation that finishes on its own (a scene load, an asset request): any
// object with `isDone` (a flag or a call) and a `completed` event (a member or a call; its
// arguments are ignored). Awaiting a finished operation continues at once; otherwise the
// coroutine resumes inside the operation's completion event. The awaited operation is the
// result of the co_await.
//
//   auto load = engine::SceneManager::LoadSceneAsync("Game");
//   co_await async::Await(load, Lifetime());
#pragma once

#include <coroutine>
#include <memory>
#include <utility>

#include "platform/async/Task.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Event.h"

namespace zorrel::async {

namespace detail {
template <class Op>
bool OperationDone(const Op& op) {
  if constexpr (requires { op.isDone(); }) {
    return op.isDone();
  } else {
    return op.isDone;
  }
}
template <class Op>
auto& CompletionEvent(Op& op) {
  if constexpr (requires { op.completed(); }) {
    return op.completed();
  } else {
    return op.completed;
  }
}
}  // namespace detail

template <class Op>
concept EngineOperation = (
                              requires(const Op& op) { static_cast<bool>(op.isDone()); } ||
                              requires(const Op& op) { static_cast<bool>(op.isDone); }) &&
                          (
                              requires(Op & op) { op.completed().Subscribe([](auto&&...) {}); } ||
                              requires(Op & op) { op.completed.Subscribe([](auto&&...) {}); });

template <EngineOperation Op>
class OperationAwaiter {
 public:
  // `keep` holds a shared operation alive until the wait is over.
  OperationAwaiter(Op& op, std::shared_ptr<Op> keep, CancellationToken token)
      : op_(op), keep_(std::move(keep)), token_(std::move(token)) {}
  OperationAwaiter(const OperationAwaiter&) = delete;
  OperationAwaiter& operator=(const OperationAwaiter&) = delete;

  bool await_ready() const { return token_.IsCancelled() || detail::OperationDone(op_); }
  void await_suspend(std::coroutine_handle<> awaiting) {
    onDone_ = detail::CompletionEvent(op_).Subscribe([this, awaiting](auto&&...) {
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
  std::shared_ptr<Op> keep_;
  CancellationToken token_;
  Subscription onDone_;
  Subscription onCancel_;
  bool canceled_ = false;
};

// The operation must outlive the wait: hand a shared one over, or keep it yourself.
template <EngineOperation Op>
OperationAwaiter<Op> Await(Op& op, CancellationToken token = {}) {
  return OperationAwaiter<Op>(op, nullptr, std::move(token));
}
template <EngineOperation Op>
OperationAwaiter<Op> Await(std::shared_ptr<Op> op, CancellationToken token = {}) {
  Op& ref = *op;
  return OperationAwaiter<Op>(ref, std::move(op), std::move(token));
}

}  // namespace zorrel::async
