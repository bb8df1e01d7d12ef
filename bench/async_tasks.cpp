// Cost of the game's coroutines: making a task that finishes at once, and one that waits and is
// resumed (by a completion source, and by the frame loop).
#include <benchmark/benchmark.h>

#include "platform/async/Async.h"
#include "platform/engine/Host.h"

namespace {
using namespace zorrel;

async::Task<int> Immediate(int value) {
  co_return value + 1;
}

async::Task<int> Awaits(async::CompletionSource<int>& source) {
  co_return co_await source;
}

async::Task<> NextFrame() {
  co_await async::NextFrame();
}

void BM_TaskCreateCompleted(benchmark::State& state) {
  int total = 0;
  for (auto _ : state) {
    async::Task<int> task = Immediate(total);
    total = task.GetResult();
  }
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_TaskCreateCompleted);

void BM_TaskCreateSuspendResume(benchmark::State& state) {
  int total = 0;
  for (auto _ : state) {
    async::CompletionSource<int> source;
    async::Task<int> task = Awaits(source);
    source.TrySetResult(1);
    total += task.GetResult();
  }
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_TaskCreateSuspendResume);

// 100 tasks waiting for the next frame, resumed by one Host step.
void BM_TaskResumedByFrame(benchmark::State& state) {
  engine::FakeClock clock;
  engine::Host host({.clock = &clock});
  std::vector<async::Task<>> tasks(100);
  for (auto _ : state) {
    for (auto& task : tasks)
      task = NextFrame();
    host.Step(0.016f);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TaskResumedByFrame);

}  // namespace
