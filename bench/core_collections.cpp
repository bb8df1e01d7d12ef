// The costs of the collection helpers on the paths the game takes: the three-sequence zip the
// saved-record store walks at start-up, and the snake-case names of analytics events.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/collections/IterTools.h"
#include "core/text/StringExtension.h"

namespace {

using namespace zorrel::core;

void BM_ZipThreeSequences(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<int> types(n, 1), keys(n, 2), texts(n, 3);
  const auto zipped =
      IterTools::Zip(types, keys, texts, [](int a, int b, int c) { return a + b + c; });
  for (auto _ : state) {
    int sum = 0;
    for (int v : zipped)
      sum += v;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ZipThreeSequences)->Arg(16)->Arg(1024);

void BM_HandWrittenThreeWayLoop(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<int> types(n, 1), keys(n, 2), texts(n, 3);
  for (auto _ : state) {
    int sum = 0;
    for (std::size_t i = 0; i < n; ++i)
      sum += types[i] + keys[i] + texts[i];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HandWrittenThreeWayLoop)->Arg(16)->Arg(1024);

void BM_ToSnakeCase(benchmark::State& state) {
  const std::string name = "InterstitialAdRevenueReceivedSignal";
  for (auto _ : state)
    benchmark::DoNotOptimize(StringExtension::ToSnakeCase(name));
}
BENCHMARK(BM_ToSnakeCase);

}  // namespace
