// Reusable objects for things the game makes and drops often (cooldown timers, list rows): the
// pool keeps what comes back and hands it out again. An object is reset when it goes back (its
// OnDespawned, or the pool's reset hook), not when it comes out; it hears OnSpawned(handle,
// args...) or OnSpawned(args...) as it comes out, and may give itself back through the handle.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/di/Container.h"
#include "platform/di/Errors.h"

namespace zorrel::di {

class IMemoryPool {
 public:
  virtual ~IMemoryPool() = default;
  virtual void DespawnObject(void* item) = 0;
};

// What a pooled object keeps to give itself back to its pool.
class PoolHandle {
 public:
  PoolHandle() = default;
  PoolHandle(IMemoryPool* pool, void* item) : pool_(pool), item_(item) {}
  explicit operator bool() const { return pool_ != nullptr; }
  // Gives the object back; the handle is empty afterwards.
  void Despawn() {
    IMemoryPool* pool = std::exchange(pool_, nullptr);
    if (pool != nullptr)
      pool->DespawnObject(std::exchange(item_, nullptr));
  }

 private:
  IMemoryPool* pool_ = nullptr;
  void* item_ = nullptr;
};

template <class T, class... Args>
class MemoryPool final : public IMemoryPool {
 public:
  using Create = std::function<std::unique_ptr<T>()>;
  using Reset = std::function<void(T&)>;

  explicit MemoryPool(Create create, std::size_t initialSize = 0, Reset reset = {})
      : create_(std::move(create)), reset_(std::move(reset)) {
    Prewarm(initialSize);
  }
  // A pool whose objects the container builds (with their dependencies).
  explicit MemoryPool(Container& container, std::size_t initialSize = 0, Reset reset = {})
      : MemoryPool([&container] { return container.Instantiate<T>(); }, initialSize,
                   std::move(reset)) {}
  MemoryPool(const MemoryPool&) = delete;
  MemoryPool& operator=(const MemoryPool&) = delete;

  // Makes objects until `count` wait in the pool.
  void Prewarm(std::size_t count) {
    while (inactive_.size() < count) {
      all_.push_back(create_());
      inactive_.push_back(all_.back().get());
    }
  }

  T& Spawn(Args... args) {
    if (inactive_.empty())
      Prewarm(1);
    T* item = inactive_.back();
    inactive_.pop_back();
    active_.push_back(item);
    if constexpr (requires { item->OnSpawned(PoolHandle{}, args...); }) {
      item->OnSpawned(PoolHandle(this, item), args...);
    } else if constexpr (requires { item->OnSpawned(args...); }) {
      item->OnSpawned(args...);
    }
    return *item;
  }

  // Takes `item` back and resets it. Giving back what is not out of this pool is an error.
  void Despawn(T& item) {
    auto it = std::find(active_.begin(), active_.end(), &item);
    if (it == active_.end()) {
      throw InjectionError("Despawn of a '" + TypeName<T>() +
                           "' that is not out of this pool (given back twice?)");
    }
    active_.erase(it);
    if constexpr (requires { item.OnDespawned(); })
      item.OnDespawned();
    if (reset_)
      reset_(item);
    inactive_.push_back(&item);
  }
  void DespawnObject(void* item) override { Despawn(*static_cast<T*>(item)); }

  std::size_t NumActive() const { return active_.size(); }
  std::size_t NumInactive() const { return inactive_.size(); }
  std::size_t NumTotal() const { return all_.size(); }

 private:
  Create create_;
  Reset reset_;
  std::vector<std::unique_ptr<T>> all_;
  std::vector<T*> inactive_;
  std::vector<T*> active_;
};

}  // namespace zorrel::di
