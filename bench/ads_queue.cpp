// The ad facade's main-thread queue: posting and draining 10,000 callbacks, beside the Host's own
// hand-off to the main thread as the floor, and the drain a frame runs when no ad has answered.
#include <benchmark/benchmark.h>

#include "bench/engine_allocations.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Host.h"
#include "services/ads/AdsManager.h"

namespace {

constexpr int kCallbacks = 10000;

void BM_AdsQueuePostAndDrain(benchmark::State& state) {
  zorrel::engine::FakeClock clock;
  zorrel::engine::Host host({.clock = &clock});
  long ran = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCallbacks; ++i)
      zorrel::services::AdsManager::CallEventInMainThread([&ran] { ++ran; });
    zorrel::services::AdsManager::DrainMainThreadEvents();
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * kCallbacks);
}
BENCHMARK(BM_AdsQueuePostAndDrain);

// The floor: the same callbacks through Host::Post and one frame's drain.
void BM_HostPostAndDrain(benchmark::State& state) {
  zorrel::engine::FakeClock clock;
  zorrel::engine::Host host({.clock = &clock});
  long ran = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCallbacks; ++i)
      host.Post([&ran] { ++ran; });
    host.Step(0.016f);
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * kCallbacks);
}
BENCHMARK(BM_HostPostAndDrain);

void BM_AdsQueueEmptyDrain(benchmark::State& state) {
  zorrel::engine::FakeClock clock;
  zorrel::engine::Host host({.clock = &clock});
  zorrel::services::AdsManager::DrainMainThreadEvents();  // the facade's state is made once
  const long before = zorrel::bench::Allocations();
  for (auto _ : state)
    zorrel::services::AdsManager::DrainMainThreadEvents();
  state.counters["allocs_per_drain"] = static_cast<double>(zorrel::bench::Allocations() - before) /
                                       static_cast<double>(state.iterations());
}
BENCHMARK(BM_AdsQueueEmptyDrain);

}  // namespace
