/*
 * Runs coroutines one at a time on a single thread. Schedule queues a handle under the mutex and
 * wakes Loop, which resumes it on that thread; OfThisThread lets a coroutine ask whether it is
 * there. The destructor lets queued work finish before joining.
 */
#include "platform/async/Threads.h"

namespace zorrel::async::detail {
namespace {
thread_local WorkerThread* t_worker = nullptr;
}

// thread_ is declared last, so the mutex and queue exist before Loop uses them.
WorkerThread::WorkerThread() : host_(engine::Host::Current()), thread_([this] { Loop(); }) {}

WorkerThread::~WorkerThread() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

WorkerThread* WorkerThread::OfThisThread() {
  return t_worker;
}

void WorkerThread::Schedule(std::coroutine_handle<> handle) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(handle);
  }
  wake_.notify_one();
}

void WorkerThread::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

void WorkerThread::Loop() {
  t_worker = this;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty())
      break;  // stopping, and nothing left to run
    auto handle = queue_.front();
    queue_.pop_front();
    running_ = true;
    // Unlocked during the resume, so the coroutine itself can call Schedule.
    lock.unlock();
    handle.resume();
    lock.lock();
    running_ = false;
    if (queue_.empty())
      idle_.notify_all();
  }
}

}  // namespace zorrel::async::detail
