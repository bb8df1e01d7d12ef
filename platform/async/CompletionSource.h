// A result that arrives from outside a coroutine (a callback, a service answering later): the
// producer sets a value, a failure or a cancellation once; every coroutine awaiting it resumes at
// once, inside that call, and one that awaits it afterwards continues at once.
#pragma once

#include <cassert>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/async/Task.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/IntrusiveList.h"

namespace zorrel::async {

enum class CompletionStatus { Pending, Succeeded, Faulted, Canceled };

namespace detail {

struct CompletionWaiter {
  CompletionWaiter* next = nullptr;
  CompletionWaiter* prev = nullptr;
  std::coroutine_handle<> handle;
};

struct CompletionStateBase : IntrusiveList<CompletionWaiter> {
  CompletionStatus status = CompletionStatus::Pending;
  std::exception_ptr error;

  // Resumes the awaiters in the order they began to wait; one may drop another as it runs.
  void ResumeAll() {
    while (head != nullptr) {
      CompletionWaiter& waiter = *head;
      Unlink(waiter);
      waiter.handle.resume();
    }
  }
};

template <class T>
struct CompletionState : CompletionStateBase {
  std::optional<T> value;
};
template <>
struct CompletionState<void> : CompletionStateBase {};

}  // namespace detail

template <class T = void>
class CompletionSource {
  using State = detail::CompletionState<T>;

 public:
  CompletionSource() : state_(std::make_shared<State>()) {}
  CompletionSource(CompletionSource&&) noexcept = default;
  CompletionSource& operator=(CompletionSource&& other) noexcept {
    if (this != &other) {
      Abandon();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  CompletionSource(const CompletionSource&) = delete;
  CompletionSource& operator=(const CompletionSource&) = delete;
  // A source dropped while coroutines await it can never finish them: they get Canceled.
  ~CompletionSource() { Abandon(); }

  CompletionStatus Status() const { return state_->status; }
  bool IsDone() const { return state_->status != CompletionStatus::Pending; }

  template <class... U>
  bool TrySetResult(U&&... value) {
    if (IsDone())
      return false;
    if constexpr (!std::is_void_v<T>)
      state_->value.emplace(std::forward<U>(value)...);
    return Finish(CompletionStatus::Succeeded, nullptr);
  }
  bool TrySetException(std::exception_ptr error) {
    if (IsDone())
      return false;
    return Finish(CompletionStatus::Faulted, std::move(error));
  }
  bool TrySetCanceled() {
    if (IsDone())
      return false;
    return Finish(CompletionStatus::Canceled, std::make_exception_ptr(Canceled()));
  }

  class Awaiter : detail::CompletionWaiter {
   public:
    Awaiter(std::shared_ptr<State> state, CancellationToken token)
        : state_(std::move(state)), token_(std::move(token)) {}
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;

    bool await_ready() const noexcept {
      return state_->status != CompletionStatus::Pending || token_.IsCancelled();
    }
    void await_suspend(std::coroutine_handle<> awaiting) {
      handle = awaiting;
      state_->PushBack(*this);
      token_.OnCancelled(
          onCancel_,
          [](void* self) {
            auto& awaiter = *static_cast<Awaiter*>(self);
            awaiter.state_->Unlink(awaiter);
            awaiter.canceled_ = true;
            awaiter.handle.resume();
          },
          this);
    }
    // Each awaiter gets its own copy of the value.
    T await_resume() {
      onCancel_.Reset();
      if (canceled_ || token_.IsCancelled() || state_->status == CompletionStatus::Pending)
        throw Canceled();
      if (state_->error)
        std::rethrow_exception(state_->error);
      if constexpr (!std::is_void_v<T>)
        return *state_->value;
    }

   private:
    std::shared_ptr<State> state_;
    CancellationToken token_;
    CancellationRegistration onCancel_;
    bool canceled_ = false;
  };

  Awaiter operator co_await() const { return Awaiter(state_, {}); }
  // Awaits the result, or stops waiting with Canceled once `token` is cancelled.
  Awaiter Wait(CancellationToken token) const { return Awaiter(state_, std::move(token)); }

  // The result as a task (for when-all and for handing out).
  Task<T> AsTask() const {
    auto state = state_;
    if constexpr (std::is_void_v<T>) {
      co_await Awaiter(std::move(state), {});
    } else {
      co_return co_await Awaiter(std::move(state), {});
    }
  }

 private:
  bool Finish(CompletionStatus status, std::exception_ptr error) {
    auto state = state_;  // an awaiter may drop this source while it resumes
    state->status = status;
    state->error = std::move(error);
    state->ResumeAll();
    return true;
  }
  void Abandon() {
    if (state_ && !IsDone())
      TrySetCanceled();
  }

  std::shared_ptr<State> state_;
};

}  // namespace zorrel::async
