// Moving a coroutine to a worker thread and back. The only threaded work of the game is
// unzipping downloaded tables: the coroutine switches to the worker, does the heavy part and
// switches back; the way back goes through the Host's main-thread queue, so it resumes in the
// next update phase. Nothing on the worker may touch the game's objects.
#pragma once

#include <condition_variable>
#include <coroutine>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

#include "platform/async/Task.h"
#include "platform/engine/Host.h"

namespace zorrel::async {

namespace detail {

// One worker thread per Host run, started on first use and joined when the run ends.
class WorkerThread {
 public:
  WorkerThread();
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  void Schedule(std::coroutine_handle<> handle);
  // Blocks until the worker has nothing left to run (tests, teardown).
  void WaitIdle();

  engine::Host& host() { return host_; }
  // The worker of the calling thread when it is one, else null.
  static WorkerThread* OfThisThread();

 private:
  void Loop();

  engine::Host& host_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::coroutine_handle<>> queue_;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace detail

struct SwitchToWorkerThreadAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> awaiting) const {
    engine::Host::Current().Get<detail::WorkerThread>().Schedule(awaiting);
  }
  void await_resume() const noexcept {}
};

struct SwitchToMainThreadAwaiter {
  // Already on the main thread: continue at once.
  bool await_ready() const noexcept { return detail::WorkerThread::OfThisThread() == nullptr; }
  void await_suspend(std::coroutine_handle<> awaiting) const {
    detail::WorkerThread::OfThisThread()->host().Post([awaiting] { awaiting.resume(); });
  }
  void await_resume() const noexcept {}
};

// Continues the coroutine on the worker thread.
inline SwitchToWorkerThreadAwaiter SwitchToWorkerThread() {
  return {};
}
// Continues the coroutine on the main thread, in the next update phase.
inline SwitchToMainThreadAwaiter SwitchToMainThread() {
  return {};
}

// Runs `work` on the worker thread and gives its result back on the main thread. A failure of
// `work` fails the task on the main thread.
template <class F>
Task<std::invoke_result_t<F&>> RunOnWorkerThread(F work) {
  co_await SwitchToWorkerThread();
  std::exception_ptr error;
  if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    co_await SwitchToMainThread();
    if (error)
      std::rethrow_exception(error);
  } else {
    std::optional<std::invoke_result_t<F&>> result;
    try {
      result.emplace(work());
    } catch (...) {
      error = std::current_exception();
    }
    co_await SwitchToMainThread();
    if (error)
      std::rethrow_exception(error);
    co_return std::move(*result);
  }
}

}  // namespace zorrel::async
