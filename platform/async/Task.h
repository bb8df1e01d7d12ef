// The game's asynchronous work: a coroutine that starts at once, runs on the main thread until
// its first real wait, and hands its result (or failure) to whoever awaits it. Awaiting a task
// that has already finished continues at once; a finishing task resumes its awaiter at once,
// inside the call that finished it. A task nobody holds runs to its end on its own, and a
// failure nobody observed is written to the engine log.
#pragma once

#include <cassert>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/engine/Cancellation.h"

namespace zorrel::async {

// Thrown into a coroutine whose wait was cancelled (its object died, its source was cancelled).
// It unwinds the coroutine: locals are destroyed and the code after the wait never runs. Game
// code lets it pass; it is never logged as a failure.
class Canceled : public std::exception {
 public:
  const char* what() const noexcept override { return "The operation was canceled"; }
};

template <class T = void>
class Task;

namespace detail {

// Writes a failure that nobody observed to the log (cancellations are not failures).
void ReportUnobserved(const std::exception_ptr& error) noexcept;
bool IsCanceled(const std::exception_ptr& error) noexcept;

// Coroutine frames are recycled by size on the thread that frees them, so a task started every
// frame allocates nothing once the frame sizes it needs have been seen.
void* AllocateFrame(std::size_t size);
void ReleaseFrame(void* frame, std::size_t size) noexcept;

class PromiseBase {
 public:
  static void* operator new(std::size_t size) { return AllocateFrame(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { ReleaseFrame(frame, size); }

  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
      PromiseBase& promise = self.promise();
      if (promise.continuation_)
        return std::exchange(promise.continuation_, {});
      if (promise.detached_) {
        // Nobody holds the task: the frame goes now, and so does any failure, to the log.
        std::exception_ptr error = std::move(promise.error_);
        self.destroy();
        if (error)
          ReportUnobserved(error);
      }
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error_ = std::current_exception(); }

  std::coroutine_handle<> continuation_;
  std::exception_ptr error_;
  bool detached_ = false;
  bool observed_ = false;

  void RethrowIfFailed() {
    if (error_) {
      observed_ = true;
      std::rethrow_exception(error_);
    }
  }
};

template <class T>
class Promise : public PromiseBase {
 public:
  template <class U = T>
  requires std::is_constructible_v<T, U&&>
  void return_value(U&& value) { value_.emplace(std::forward<U>(value)); }
  T Take() {
    RethrowIfFailed();
    assert(value_.has_value());
    return std::move(*value_);
  }

 private:
  std::optional<T> value_;
};

template <>
class Promise<void> : public PromiseBase {
 public:
  void return_void() noexcept {}
  void Take() { RethrowIfFailed(); }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using value_type = T;
  struct promise_type : detail::Promise<T> {
    Task get_return_object() noexcept {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  // Dropping a running task lets it run on to its end on its own.
  ~Task() { Release(); }

  bool IsValid() const { return static_cast<bool>(handle_); }
  bool IsDone() const { return handle_ && handle_.done(); }
  bool IsCompletedSuccessfully() const { return IsDone() && !handle_.promise().error_; }
  bool IsCanceled() const { return IsDone() && detail::IsCanceled(handle_.promise().error_); }
  bool IsFaulted() const {
    return IsDone() && handle_.promise().error_ && !detail::IsCanceled(handle_.promise().error_);
  }

  // The result of a finished task; rethrows its failure. Only for a task that is done.
  T GetResult() {
    assert(IsDone());
    return handle_.promise().Take();
  }

  // Lets the task run on without anyone awaiting it; a failure goes to the log.
  void Forget() { Release(); }

  struct Awaiter {
    Handle handle;
    bool await_ready() const noexcept { return handle.done(); }
    void await_suspend(std::coroutine_handle<> awaiting) const noexcept {
      handle.promise().continuation_ = awaiting;
    }
    T await_resume() const { return handle.promise().Take(); }
  };
  Awaiter operator co_await() const& noexcept {
    assert(handle_);
    return Awaiter{handle_};
  }

  // Awaits the task, or stops waiting with Canceled when `token` is cancelled first. The task
  // itself runs on; what it ends with is then reported like a forgotten task's.
  class CancelableAwaiter {
   public:
    CancelableAwaiter(Task task, CancellationToken token)
        : task_(std::move(task)), token_(std::move(token)) {}
    bool await_ready() const noexcept { return token_.IsCancelled() || task_.IsDone(); }
    void await_suspend(std::coroutine_handle<> awaiting) {
      task_.handle_.promise().continuation_ = awaiting;
      awaiting_ = awaiting;
      token_.OnCancelled(
          onCancel_,
          [](void* self) {
            auto& awaiter = *static_cast<CancelableAwaiter*>(self);
            awaiter.task_.handle_.promise().continuation_ = {};
            awaiter.canceled_ = true;
            awaiter.awaiting_.resume();
          },
          this);
    }
    T await_resume() {
      onCancel_.Reset();
      if (canceled_ || token_.IsCancelled() || !task_.IsDone())
        throw Canceled();
      return task_.GetResult();
    }

   private:
    Task task_;
    CancellationToken token_;
    CancellationRegistration onCancel_;
    std::coroutine_handle<> awaiting_;
    bool canceled_ = false;
  };
  CancelableAwaiter WithCancellation(CancellationToken token) && {
    assert(handle_);
    return CancelableAwaiter(std::move(*this), std::move(token));
  }

 private:
  explicit Task(Handle handle) noexcept : handle_(handle) {}
  void Release() noexcept {
    if (!handle_)
      return;
    auto& promise = handle_.promise();
    if (handle_.done()) {
      if (promise.error_ && !promise.observed_)
        detail::ReportUnobserved(promise.error_);
      handle_.destroy();
    } else {
      promise.detached_ = true;
    }
    handle_ = {};
  }

  Handle handle_;
};

// A task that has already finished with `value` (or with nothing, for Task<>).
template <class T>
Task<std::decay_t<T>> FromResult(T value) {
  co_return value;
}
inline Task<> CompletedTask() {
  co_return;
}

}  // namespace zorrel::async
