// The frame loop with many updating components: the cost of one frame and of one component's
// update within it. Components that do not override a phase are taken off its list, so the
// second case shows that idle components cost nothing per frame.
#include <benchmark/benchmark.h>

#include "bench/engine_allocations.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"

namespace {

using namespace zorrel::engine;

class Spinner final : public Component {
 public:
  void Update() override { angle_ += Time::deltaTime() * 90.0f; }
  float angle_ = 0;
};

class AllPhases final : public Component {
 public:
  void FixedUpdate() override { ++ticks_; }
  void Update() override { ++ticks_; }
  void LateUpdate() override { ++ticks_; }
  int ticks_ = 0;
};

class Idle final : public Component {};

template <class T>
void RunFrames(benchmark::State& state, int idle) {
  const int count = static_cast<int>(state.range(0));
  FakeClock clock;
  Host host({.fixedDeltaTime = 1.0f / 60.0f, .clock = &clock});
  for (int i = 0; i < count; ++i)
    GameObject::Create("Spinner").AddComponent<T>();
  for (int i = 0; i < idle; ++i)
    GameObject::Create("Idle").AddComponent<Idle>();
  host.Run(2, 1.0f / 60.0f);  // start callbacks and the first pass that drops idle ones
  const long allocationsBefore = zorrel::bench::Allocations();
  for (auto _ : state) {
    clock.Advance(1.0 / 60.0);
    host.Step(1.0f / 60.0f);
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(zorrel::bench::Allocations() - allocationsBefore) /
      static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * count);
  // Seconds of frame time per updating component (shown with an SI prefix: "n" is ns).
  state.counters["per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  RunFrames<Spinner>(state, 0);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithUpdatingAndIdleComponents(benchmark::State& state) {
  RunFrames<Spinner>(state, 10000);
}
BENCHMARK(BM_FrameWithUpdatingAndIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithThreePhaseComponents(benchmark::State& state) {
  RunFrames<AllPhases>(state, 0);
}
BENCHMARK(BM_FrameWithThreePhaseComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
