#include "platform/engine/BlockPool.h"

#include <array>

namespace zorrel::detail {

#if defined(__SANITIZE_ADDRESS__)

// Under the address sanitizer every object gets its own heap block, so one used after it was
// freed is caught instead of hidden by a recycled block.
void* AllocatePooledBlock(std::size_t bytes) {
  return ::operator new(bytes);
}
void FreePooledBlock(void* block, std::size_t) noexcept {
  ::operator delete(block);
}

#else

namespace {

constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kClassCount = 32;  // blocks up to 512 bytes; larger ones use the heap
constexpr std::size_t kBlocksPerChunk = 64;

struct FreeBlock {
  FreeBlock* next;
};

struct FreeLists {
  std::array<FreeBlock*, kClassCount> heads{};
};

// Per thread, so a block released on the worker never races the main thread's lists. The
// blocks are never returned (a thread's spare ones stay reachable through its lists); a block
// freed once its thread is ending, by a static torn down at exit, is simply dropped.
thread_local FreeLists* t_lists = nullptr;
thread_local bool t_ended = false;

struct ListsOwner {
  ~ListsOwner() { t_ended = true; }
};

FreeLists* Lists() {
  if (t_lists == nullptr && !t_ended) {
    thread_local ListsOwner owner;
    t_lists = new FreeLists();
  }
  return t_ended ? nullptr : t_lists;
}

std::size_t ClassOf(std::size_t bytes) {
  return (bytes + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* AllocatePooledBlock(std::size_t bytes) {
  const std::size_t cls = ClassOf(bytes);
  FreeLists* lists = bytes == 0 || cls >= kClassCount ? nullptr : Lists();
  if (lists == nullptr)
    return ::operator new(bytes);
  FreeBlock*& head = lists->heads[cls];
  if (head == nullptr) {
    const std::size_t size = (cls + 1) * kGranule;
    auto* chunk = static_cast<std::byte*>(::operator new(size* kBlocksPerChunk));
    for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
      auto* block = reinterpret_cast<FreeBlock*>(chunk + i * size);
      block->next = head;
      head = block;
    }
  }
  FreeBlock* block = head;
  head = block->next;
  return block;
}

void FreePooledBlock(void* block, std::size_t bytes) noexcept {
  const std::size_t cls = ClassOf(bytes);
  if (bytes == 0 || cls >= kClassCount) {
    ::operator delete(block);
    return;
  }
  if (FreeLists* lists = Lists()) {
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists->heads[cls];
    lists->heads[cls] = freed;
  }
}

#endif

}  // namespace zorrel::detail
