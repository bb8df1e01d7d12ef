// Cost of asking the container for a service that is already made (what every scene component
// does when it wakes).
#include <benchmark/benchmark.h>

#include "platform/di/Container.h"

namespace {
using namespace zorrel;

struct ILogService {
  virtual ~ILogService() = default;
  virtual int Level() const = 0;
};
struct LogService final : ILogService {
  int Level() const override { return 1; }
};
struct Wallet {
  using Inject = di::Inject<ILogService>;
  explicit Wallet(ILogService& log) : log(log) {}
  ILogService& log;
};

void BM_ResolveCachedBinding(benchmark::State& state) {
  di::Container project;
  project.Bind<ILogService>().To<LogService>().AsSingle();
  for (auto _ : state)
    benchmark::DoNotOptimize(&project.Resolve<ILogService>());
}
BENCHMARK(BM_ResolveCachedBinding);

// From a scene container, through to the project's binding.
void BM_ResolveCachedBindingFromScene(benchmark::State& state) {
  di::Container project;
  project.Bind<ILogService>().To<LogService>().AsSingle();
  di::Container scene(&project);
  for (auto _ : state)
    benchmark::DoNotOptimize(&scene.Resolve<ILogService>());
}
BENCHMARK(BM_ResolveCachedBindingFromScene);

void BM_InstantiateWithOneDependency(benchmark::State& state) {
  di::Container c;
  c.Bind<ILogService>().To<LogService>().AsSingle();
  for (auto _ : state)
    benchmark::DoNotOptimize(c.Instantiate<Wallet>());
}
BENCHMARK(BM_InstantiateWithOneDependency);

}  // namespace
