// The frame loop with many updating components: the cost of one frame and of one component's
// update within it. Components that do not override a phase are taken off its list, so the
// second case shows that idle components cost nothing per frame. Every case reports the heap
// allocations of a steady frame, which should be none.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/engine_allocations.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Event.h"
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

// Heap allocations per measured frame since `before`.
void ReportAllocationsPerFrame(benchmark::State& state, long before) {
  state.counters["allocs_per_frame"] = static_cast<double>(zorrel::bench::Allocations() - before) /
                                       static_cast<double>(state.iterations());
}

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
  ReportAllocationsPerFrame(state, allocationsBefore);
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

// Frame hooks and an event raised every frame whose handlers hold shared state (too large for a
// function's own storage): a dispatch must not copy them.
void BM_FrameWithHooksAndEvents(benchmark::State& state) {
  FakeClock clock;
  Host host({.fixedDeltaTime = 1.0f / 60.0f, .clock = &clock});
  auto ticks = std::make_shared<long>(0);
  zorrel::Event<float> tick;
  std::vector<zorrel::Subscription> subscriptions;
  for (int i = 0; i < 8; ++i) {
    subscriptions.push_back(host.AddHook(FramePhase::Update, [ticks, i] { *ticks += i; }));
    subscriptions.push_back(
        tick.Subscribe([ticks, i](float dt) { *ticks += i + (dt > 1 ? 1 : 0); }));
  }
  subscriptions.push_back(
      host.AddHook(FramePhase::LateUpdate, [ticks, &tick] { tick.Invoke(Time::deltaTime()); }));
  host.Run(2, 1.0f / 60.0f);
  const long allocationsBefore = zorrel::bench::Allocations();
  for (auto _ : state) {
    clock.Advance(1.0 / 60.0);
    host.Step(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(*ticks);
  ReportAllocationsPerFrame(state, allocationsBefore);
}
BENCHMARK(BM_FrameWithHooksAndEvents);

// Objects switched off and on again every frame, each a small tree whose components update and
// hear their enable and disable: a steady stream of such pairs allocates nothing once warm.
class Toggled final : public Component {
 public:
  void OnEnable() override { ++switches_; }
  void OnDisable() override { ++switches_; }
  void Update() override { ++ticks_; }
  int switches_ = 0;
  int ticks_ = 0;
};

void BM_FrameWithSetActivePairs(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  FakeClock clock;
  Host host({.fixedDeltaTime = 1.0f / 60.0f, .clock = &clock});
  std::vector<GameObject*> roots;
  for (int i = 0; i < count; ++i) {
    GameObject& root = GameObject::Create("Root");
    root.AddComponent<Toggled>();
    GameObject& child = GameObject::Create("Child");
    child.transform().SetParent(&root.transform());
    child.AddComponent<Toggled>();
    child.AddComponent<Idle>();
    roots.push_back(&root);
  }
  const auto frame = [&] {
    for (GameObject* root : roots) {
      root->SetActive(false);
      root->SetActive(true);
    }
    clock.Advance(1.0 / 60.0);
    host.Step(1.0f / 60.0f);
  };
  host.Run(2, 1.0f / 60.0f);
  frame();  // the scratch lists and phase lists reach their size
  const long allocationsBefore = zorrel::bench::Allocations();
  for (auto _ : state)
    frame();
  ReportAllocationsPerFrame(state, allocationsBefore);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithSetActivePairs)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
