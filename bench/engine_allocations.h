// Counts every heap allocation of a benchmark program, so a run can report what a steady frame
// allocates. Include it in exactly one source of the program: it replaces the global new and
// delete.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace zorrel::bench {
inline std::atomic<long> g_allocations{0};
inline long Allocations() {
  return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace zorrel::bench

// GCC pairs the replaced new with the free below and warns of a mismatch that is not one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  zorrel::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
// The no-throw form too (the standard library's temporary buffers use it): without it such a
// block comes from the sanitizer's new and goes back through the free above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  zorrel::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
