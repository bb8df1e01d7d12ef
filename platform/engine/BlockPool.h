// Memory for the small objects the game makes and drops all the time (cancellation states,
// tween cases): blocks of a few fixed sizes recycled through per-thread free lists, so that once
// the game has warmed up, recycling an object or starting a tween allocates nothing.
#pragma once

#include <cstddef>
#include <new>

namespace zorrel {

namespace detail {
void* AllocatePooledBlock(std::size_t bytes);
void FreePooledBlock(void* block, std::size_t bytes) noexcept;
}  // namespace detail

// A standard allocator over the pooled blocks. A block may be freed on another thread than the
// one that took it; it then joins that thread's lists.
template <class T>
struct PooledAllocator {
  using value_type = T;
  PooledAllocator() = default;
  template <class U>
  PooledAllocator(const PooledAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if constexpr (alignof(T) > alignof(std::max_align_t)) {
      return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
    } else {
      return static_cast<T*>(detail::AllocatePooledBlock(n * sizeof(T)));
    }
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if constexpr (alignof(T) > alignof(std::max_align_t)) {
      ::operator delete(p, n * sizeof(T), std::align_val_t(alignof(T)));
    } else {
      detail::FreePooledBlock(p, n * sizeof(T));
    }
  }
  template <class U>
  bool operator==(const PooledAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace zorrel
