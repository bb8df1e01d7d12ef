#include "platform/async/Task.h"

#include <array>
#include <new>

#include <fmt/format.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "platform/engine/Debug.h"

namespace zorrel::async::detail {

namespace {

// Frames are kept in size classes of 64 bytes up to 2 KiB; larger ones go straight to the heap.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 32;

struct FreeFrame {
  FreeFrame* next;
};

void Poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
  ASAN_POISON_MEMORY_REGION(block, bytes);
#endif
}
void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
  ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
}

struct FramePool {
  std::array<FreeFrame*, kFrameClasses> free{};
  FramePool() = default;
  FramePool(const FramePool&) = delete;
  FramePool& operator=(const FramePool&) = delete;
  ~FramePool();
};

// The thread's pool is made at its first frame; frames that come and go after the pool is
// destroyed (at the thread's end) use the heap.
enum class PoolState : unsigned char { Unused, Alive, Destroyed };
thread_local PoolState t_framePoolState = PoolState::Unused;
thread_local FramePool t_framePool;

FramePool::~FramePool() {
  t_framePoolState = PoolState::Destroyed;
  for (std::size_t c = 0; c < kFrameClasses; ++c) {
    while (FreeFrame* frame = free[c]) {
      Unpoison(frame, (c + 1) * kFrameGrain);
      free[c] = frame->next;
      ::operator delete(frame);
    }
  }
}

std::size_t FrameClass(std::size_t size) {
  return size == 0 ? 0 : (size - 1) / kFrameGrain;
}

}  // namespace

void* AllocateFrame(std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (c >= kFrameClasses || t_framePoolState == PoolState::Destroyed)
    return ::operator new(size);
  FramePool& pool = t_framePool;
  t_framePoolState = PoolState::Alive;
  if (FreeFrame* frame = pool.free[c]) {
    Unpoison(frame, (c + 1) * kFrameGrain);
    pool.free[c] = frame->next;
    return frame;
  }
  return ::operator new((c + 1) * kFrameGrain);
}

void ReleaseFrame(void* frame, std::size_t size) noexcept {
  const std::size_t c = FrameClass(size);
  if (c >= kFrameClasses || t_framePoolState != PoolState::Alive) {
    ::operator delete(frame);
    return;
  }
  auto* block = static_cast<FreeFrame*>(frame);
  block->next = t_framePool.free[c];
  t_framePool.free[c] = block;
  Poison(block, (c + 1) * kFrameGrain);
}

bool IsCanceled(const std::exception_ptr& error) noexcept {
  if (!error)
    return false;
  try {
    std::rethrow_exception(error);
  } catch (const Canceled&) {
    return true;
  } catch (...) {
    return false;
  }
}

void ReportUnobserved(const std::exception_ptr& error) noexcept {
  try {
    std::rethrow_exception(error);
  } catch (const Canceled&) {
    // A wait tied to something that went away: the normal end of such a task.
  } catch (const std::exception& e) {
    engine::Debug::LogException(fmt::format("Unobserved task failure: {}", e.what()));
  } catch (...) {
    engine::Debug::LogException("Unobserved task failure: unknown exception");
  }
}

}  // namespace zorrel::async::detail
