#include "core/tween/TweenAllocator.h"

#include <array>
#include <vector>

namespace zorrel::core::detail {

#if defined(__SANITIZE_ADDRESS__)

// Under the address sanitizer every case gets its own heap block, so a case used after it was
// freed is caught instead of hidden by a recycled block.
void* AllocateTweenBlock(std::size_t bytes) {
  return ::operator new(bytes);
}
void FreeTweenBlock(void* block, std::size_t) noexcept {
  ::operator delete(block);
}

#else

namespace {

constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kClassCount = 32;  // blocks up to 512 bytes; larger cases use the heap
constexpr std::size_t kBlocksPerChunk = 64;

struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::array<FreeBlock*, kClassCount> heads{};
  // Chunks are never returned: blocks come back to the free lists and are used again. Keeping
  // them listed keeps them reachable for leak checkers.
  std::vector<void*> chunks;
};

Pools& pools() {
  static auto* instance = new Pools();  // outlives every case, even those freed at exit
  return *instance;
}

std::size_t ClassOf(std::size_t bytes) {
  return (bytes + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* AllocateTweenBlock(std::size_t bytes) {
  const std::size_t cls = ClassOf(bytes);
  if (bytes == 0 || cls >= kClassCount)
    return ::operator new(bytes);
  Pools& p = pools();
  FreeBlock* head = p.heads[cls];
  if (head == nullptr) {
    const std::size_t size = (cls + 1) * kGranule;
    auto* chunk = static_cast<std::byte*>(::operator new(size* kBlocksPerChunk));
    p.chunks.push_back(chunk);
    for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
      auto* block = reinterpret_cast<FreeBlock*>(chunk + i * size);
      block->next = head;
      head = block;
    }
  }
  p.heads[cls] = head->next;
  return head;
}

void FreeTweenBlock(void* block, std::size_t bytes) noexcept {
  const std::size_t cls = ClassOf(bytes);
  if (bytes == 0 || cls >= kClassCount) {
    ::operator delete(block);
    return;
  }
  Pools& p = pools();
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = p.heads[cls];
  p.heads[cls] = freed;
}

#endif

}  // namespace zorrel::core::detail
