// Spawn and recycle of a pooled object (time per pair, and heap allocations per pair once the
// pool is warm), and the load of an asset already in the library's cache.
#include <benchmark/benchmark.h>

#include "bench/engine_allocations.h"
#include "core/assets/GameAssets.h"
#include "core/pools/ObjectPoolManager.h"
#include "platform/assets/Addressables.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/render/Sprite.h"

namespace {

using namespace zorrel;

// A run with its asset library and pools.
struct PoolWorld {
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  di::Container container;
  core::GameAssets library;
  core::ObjectPoolManager pools{library, container};
};

// Spawn-recycle pairs of a warm pool: the time per pair and the heap allocations per pair.
template <class Prefab>
void MeasurePairs(benchmark::State& state, core::ObjectPoolManager& pools, Prefab* prefab) {
  for (int i = 0; i < 16; ++i)
    pools.Recycle(pools.Spawn(prefab));  // warm
  long before = 0;
  long pairs = 0;
  for (auto _ : state) {
    if (pairs == 0)
      before = bench::Allocations();
    pools.Recycle(pools.Spawn(prefab, glm::vec3(1, 0, 1)));
    ++pairs;
  }
  state.counters["allocs_per_pair"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(pairs);
}

void BM_SpawnRecyclePair(benchmark::State& state) {
  PoolWorld world;
  MeasurePairs(state, world.pools, &engine::GameObject::Create("Crate"));
}
BENCHMARK(BM_SpawnRecyclePair);

// The component forms over a pool that holds state.range(0) inactive copies: a recycle checks
// that the pool does not hold the copy already.
class Crate final : public engine::Component {};

void BM_SpawnRecycleComponentPair(benchmark::State& state) {
  PoolWorld world;
  Crate& crate = engine::GameObject::Create("Crate").AddComponent<Crate>();
  world.pools.CreatePool(&crate, static_cast<int>(state.range(0)));
  MeasurePairs(state, world.pools, &crate);
}
BENCHMARK(BM_SpawnRecycleComponentPair)->Arg(16)->Arg(1024);

void BM_LoadCachedAsset(benchmark::State& state) {
  engine::FakeClock clock;
  engine::Host host({.clock = &clock});
  assets::Addressables::Current().AddEntry(
      {"Icons/Coin", "", "Sprite", {}, serial::Json::object()});
  core::GameAssets library;
  const std::string key = "Icons/Coin";
  library.LoadAssetAsync<render::Sprite>(key);
  host.Step(1.0f / 60);
  for (auto _ : state)
    benchmark::DoNotOptimize(library.LoadAssetAsync<render::Sprite>(key));
}
BENCHMARK(BM_LoadCachedAsset);

}  // namespace
