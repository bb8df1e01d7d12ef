// Speed of the tween engine: a pass over many running float tweens, and the cost of starting a
// tween, with the heap allocations that starting one makes once the engine is warm.
#include <benchmark/benchmark.h>

#include <vector>
#include "bench/engine_allocations.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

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
  for (auto _ : state) {
    const long before = zorrel::bench::Allocations();
    for (int i = 0; i < batch; ++i)
      start(i);
    allocations += zorrel::bench::Allocations() - before;
    state.PauseTiming();
    clear();
    state.ResumeTiming();
  }
  const double created = static_cast<double>(state.iterations()) * batch;
  state.counters["per_tween"] = benchmark::Counter(
      batch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_tween"] = static_cast<double>(allocations) / created;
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

// The general tweening library against the template engine on the same moves: 1,000 transforms
// moving and 20 sequences of three moves, one frame per iteration, in the same run. The moves
// are long enough never to end while measured; a sequence runs one member at a time, as the
// template engine's three moves of a chain do (the later ones wait out their delays).
namespace moves {

constexpr int kMovers = 1000;
constexpr int kSequences = 20;
constexpr float kLong = 1e6f;

struct World {
  FakeClock clock;
  Host host{{.clock = &clock}};
  std::vector<zorrel::engine::Transform*> movers;
  World() {
    for (int i = 0; i < kMovers + kSequences; ++i)
      movers.push_back(&zorrel::engine::GameObject::Create("Mover").transform());
  }
};

template <class Start>
void MeasureFrames(benchmark::State& state, World& world, Start start) {
  start();
  for (int i = 0; i < 3; ++i)
    world.host.Step(kFrame);  // warm: every list has its size
  long allocations = 0;
  for (auto _ : state) {
    const long before = zorrel::bench::Allocations();
    world.host.Step(kFrame);
    allocations += zorrel::bench::Allocations() - before;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_MovesOnTheTemplateEngine(benchmark::State& state) {
  World world;
  Tween::Init(kMovers + 3 * kSequences, 30, 0, false);
  MeasureFrames(state, world, [&world] {
    for (int i = 0; i < kMovers; ++i)
      zorrel::core::TweenExtensions::DOMove(*world.movers[i], {1, 0, 0}, kLong);
    for (int i = 0; i < kSequences; ++i) {
      auto& t = *world.movers[kMovers + i];
      zorrel::core::TweenExtensions::DOMove(t, {1, 0, 0}, kLong);
      zorrel::core::TweenExtensions::DOMove(t, {0, 1, 0}, {kLong, kLong});
      zorrel::core::TweenExtensions::DOMove(t, {0, 0, 1}, {kLong, 2 * kLong});
    }
  });
}
BENCHMARK(BM_MovesOnTheTemplateEngine)->Unit(benchmark::kMicrosecond);

void BM_MovesOnTheTweenLibrary(benchmark::State& state) {
  World world;
  MeasureFrames(state, world, [&world] {
    for (int i = 0; i < kMovers; ++i)
      zorrel::tween::DOMove(*world.movers[i], {1, 0, 0}, kLong)
          .SetEase(zorrel::tween::Ease::Linear);
    for (int i = 0; i < kSequences; ++i) {
      auto& t = *world.movers[kMovers + i];
      zorrel::tween::NewSequence()
          .Append(zorrel::tween::DOMove(t, {1, 0, 0}, kLong).SetEase(zorrel::tween::Ease::Linear))
          .Append(zorrel::tween::DOMove(t, {0, 1, 0}, kLong).SetEase(zorrel::tween::Ease::Linear))
          .Append(zorrel::tween::DOMove(t, {0, 0, 1}, kLong).SetEase(zorrel::tween::Ease::Linear));
    }
  });
}
BENCHMARK(BM_MovesOnTheTweenLibrary)->Unit(benchmark::kMicrosecond);

}  // namespace moves

}  // namespace
