// Speed of the tween engine: a pass over many running float tweens, and the cost of starting a
// tween, with the heap allocations that starting one makes once the engine is warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/tween/Tween.h"
#include "platform/engine/Host.h"

namespace {

// Every heap allocation of the program, counted so that the creation benchmarks can report
// allocations per tween.
std::atomic<long> g_allocations{0};
std::atomic<long> g_allocatedBytes{0};

}  // namespace

// The replacement pair below is matched; the compiler cannot see that through the inlined calls.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  g_allocatedBytes.fetch_add(static_cast<long>(size), std::memory_order_relaxed);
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

namespace {

using zorrel::core::Tween;
using zorrel::core::TweenType;
using zorrel::engine::FakeClock;
using zorrel::engine::Host;

constexpr float kFrame = 1.0f / 60.0f;

void BM_UpdateRunningFloatTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  FakeClock clock;
  Host host({.clock = &clock});
  Tween::Init(count, 30, 0, false);
  float sink = 0;
  for (int i = 0; i < count; ++i) {
    // Long enough never to finish while measured.
    Tween::DoFloat(0, 1, 1e9f, [&sink](float v) { sink += v; });
  }
  for (auto _ : state) {
    host.Step(kFrame);
  }
  benchmark::DoNotOptimize(sink);
  state.counters["per_tween"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateRunningFloatTweens)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(64000)
    ->Unit(benchmark::kMicrosecond);

// Starts `batch` tweens per iteration with `start`, then clears them outside the timing.
template <class Start>
void MeasureCreation(benchmark::State& state, Start start) {
  constexpr int batch = 1000;
  FakeClock clock;
  Host host({.clock = &clock});
  Tween::Init(batch, 30, 0, false);
  auto clear = [&] {
    Tween::RemoveAll();
    host.Step(kFrame);
  };
  // Warm-up: the engine's slots, its removal list and the recycled case memory.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < batch; ++i)
      start(i);
    clear();
  }
  long allocations = 0;
  long bytes = 0;
  for (auto _ : state) {
    const long allocationsBefore = g_allocations.load(std::memory_order_relaxed);
    const long bytesBefore = g_allocatedBytes.load(std::memory_order_relaxed);
    for (int i = 0; i < batch; ++i)
      start(i);
    allocations += g_allocations.load(std::memory_order_relaxed) - allocationsBefore;
    bytes += g_allocatedBytes.load(std::memory_order_relaxed) - bytesBefore;
    state.PauseTiming();
    clear();
    state.ResumeTiming();
  }
  const double created = static_cast<double>(state.iterations()) * batch;
  state.counters["per_tween"] = benchmark::Counter(
      batch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_tween"] = static_cast<double>(allocations) / created;
  state.counters["bytes_per_tween"] = static_cast<double>(bytes) / created;
}

void BM_CreateFloatTween(benchmark::State& state) {
  float sink = 0;
  MeasureCreation(state, [&sink](int i) {
    Tween::DoFloat(0, static_cast<float>(i), 0.5f, [&sink](float v) { sink = v; });
  });
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_CreateFloatTween);

void BM_CreateDelayedCall(benchmark::State& state) {
  int calls = 0;
  MeasureCreation(state, [&calls](int) { Tween::DelayedCall(0.5f, [&calls] { ++calls; }); });
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_CreateDelayedCall);

// The shape game code writes most: a tween, an easing and a completion callback.
void BM_CreateEasedFloatTweenWithCallback(benchmark::State& state) {
  float sink = 0;
  MeasureCreation(state, [&sink](int i) {
    Tween::DoFloat(0, static_cast<float>(i), 0.5f, [&sink](float v) { sink = v; })
        ->SetEasing(zorrel::core::Ease::Type::SineOut)
        ->OnComplete([&sink] { sink = 0; });
  });
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_CreateEasedFloatTweenWithCallback);

}  // namespace
