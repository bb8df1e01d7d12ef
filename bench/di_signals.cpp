// Cost of a signal fired on the bus to ten subscribers, and of a plain event dispatch to ten.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/di/SignalBus.h"
#include "platform/engine/Event.h"

namespace {
using namespace zorrel;

// Both cases time delivery alone: ten handlers are attached before the loop, each adding to one
// shared total, and the vector keeps their subscriptions until the function ends. They differ in
// the route of the value, through a declared signal on the bus or straight into an event.
struct MoneyCollectedSignal {
  int Money = 0;
};

void BM_SignalFireTenSubscribers(benchmark::State& state) {
  di::SignalBus bus;
  bus.DeclareSignal<MoneyCollectedSignal>();
  long total = 0;
  std::vector<Subscription> subs;
  for (int i = 0; i < 10; ++i) {
    subs.push_back(bus.Subscribe<MoneyCollectedSignal>(
        [&total](const MoneyCollectedSignal& s) { total += s.Money; }));
  }
  const MoneyCollectedSignal signal{1};
  for (auto _ : state)
    bus.Fire(signal);
  // Handing the total over marks the handlers' additions as used.
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_SignalFireTenSubscribers);

void BM_EventDispatchTenSubscribers(benchmark::State& state) {
  Event<int> event;
  long total = 0;
  std::vector<Subscription> subs;
  for (int i = 0; i < 10; ++i)
    subs.push_back(event.Subscribe([&total](int v) { total += v; }));
  for (auto _ : state)
    event.Invoke(1);
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_EventDispatchTenSubscribers);

}  // namespace
