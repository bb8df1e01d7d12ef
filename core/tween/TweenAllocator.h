// Memory for tween cases: blocks of a few fixed sizes recycled through free lists, so that once
// the game has warmed up, starting a tween (delayed call, move, fade) allocates nothing.
#pragma once

#include <cstddef>
#include <new>

namespace zorrel::core {

namespace detail {
void* AllocateTweenBlock(std::size_t bytes);
void FreeTweenBlock(void* block, std::size_t bytes) noexcept;
}  // namespace detail

// A standard allocator over the tween blocks (main thread only, as the tween engine is).
template <class T>
struct TweenAllocator {
  using value_type = T;
  TweenAllocator() = default;
  template <class U>
  TweenAllocator(const TweenAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if constexpr (alignof(T) > alignof(std::max_align_t)) {
      return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
    } else {
      return static_cast<T*>(detail::AllocateTweenBlock(n * sizeof(T)));
    }
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if constexpr (alignof(T) > alignof(std::max_align_t)) {
      ::operator delete(p, n * sizeof(T), std::align_val_t(alignof(T)));
    } else {
      detail::FreeTweenBlock(p, n * sizeof(T));
    }
  }
  template <class U>
  bool operator==(const TweenAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace zorrel::core
