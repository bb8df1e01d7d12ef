// Factories: what game code holds to make objects of one class with the container's wiring,
// passing the arguments only it knows. A plain factory hands over a new object each time; a pool
// factory hands out reused objects from a memory pool, which the object gives back.
//
//   di::BindFactory<PopupPresenter>(container);          // binds Factory<PopupPresenter>
//   di::BindPoolFactory<AutoCooldownTimer>(container);   // binds PoolFactory<AutoCooldownTimer>
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "platform/di/Container.h"
#include "platform/di/MemoryPool.h"

namespace zorrel::di {

template <class T, class... Args>
class Factory {
 public:
  using Inject = di::Inject<Container>;
  explicit Factory(Container& container) : container_(container) {}
  virtual ~Factory() = default;

  virtual std::unique_ptr<T> Create(Args... args) {
    return container_.Instantiate<T>(std::forward<Args>(args)...);
  }

 private:
  Container& container_;
};

template <class T, class... Args>
class PoolFactory {
 public:
  explicit PoolFactory(MemoryPool<T, Args...>& pool) : pool_(pool) {}
  virtual ~PoolFactory() = default;

  virtual T& Create(Args... args) { return pool_.Spawn(std::forward<Args>(args)...); }
  MemoryPool<T, Args...>& Pool() { return pool_; }

 private:
  MemoryPool<T, Args...>& pool_;
};

// Binds Factory<T, Args...> in `container`, one per context.
template <class T, class... Args>
void BindFactory(Container& container) {
  container.Bind<Factory<T, Args...>>().AsCached();
}

// Binds MemoryPool<T, Args...> and PoolFactory<T, Args...> drawing from it.
template <class T, class... Args>
void BindPoolFactory(Container& container, std::size_t initialSize = 0) {
  container.Bind<MemoryPool<T, Args...>>()
      .FromMethod([initialSize](Container& c) {
        return std::make_unique<MemoryPool<T, Args...>>(c, initialSize);
      })
      .AsCached();
  container.Bind<PoolFactory<T, Args...>>()
      .FromMethod([](Container& c) {
        return std::make_unique<PoolFactory<T, Args...>>(c.Resolve<MemoryPool<T, Args...>>());
      })
      .AsCached();
}

}  // namespace zorrel::di
