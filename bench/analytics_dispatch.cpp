// The analytics core's dispatch: 10,000 events of ten fields tracked through both trackers to
// the two services' stand-ins, beside building by hand the same parameter lists the services
// receive, the floor. Each run starts from a fresh Host so the stand-ins' records do not pile up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/config/ZorrelConfig.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/sdk/EventAnalyticsService.h"
#include "platform/sdk/RemoteConfigService.h"
#include "platform/storage/PreferenceStore.h"
#include "services/analytics/AnalyticConfig.h"
#include "services/analytics/AnalyticServicesInstaller.h"
#include "services/analytics/IAnalyticServices.h"

namespace zorrel::bench_analytics {

// The ten fields mix texts, integers, doubles and a bool. A field added here also belongs in the
// reflect list below and in both lists of BM_HandBuiltParameterMaps, or the two benchmarks stop
// carrying the same data.
class LevelFinished : public services::IEvent {
 public:
  std::string LevelName;
  std::string ZoneName;
  std::string Reason;
  std::string Currency;
  int LevelId = 0;
  int ZoneId = 0;
  int Attempts = 0;
  double Seconds = 0;
  double Earned = 0;
  bool Revived = false;
};
ZORREL_REFLECT_CLASS(LevelFinished, (reflect::Interfaces<services::IEvent>), LevelName, ZoneName,
                     Reason, Currency, LevelId, ZoneId, Attempts, Seconds, Earned, Revived)

namespace {

constexpr int kEvents = 10000;

// Varies the numbers with the index and keeps the texts fixed: i = 8 gives ZoneId 1, Attempts 2,
// Seconds 20.5, Earned 2 and Revived true.
LevelFinished Make(int i) {
  LevelFinished e;
  e.LevelName = "Meadow";
  e.ZoneName = "CarrotStall";
  e.Reason = "completed";
  e.Currency = "Coin";
  e.LevelId = 1;
  e.ZoneId = i % 7;
  e.Attempts = i % 3;
  e.Seconds = 12.5 + i;
  e.Earned = 0.25 * i;
  e.Revived = (i % 2) == 0;
  return e;
}

// One started analytics core on a host of its own. The clock is declared before the host because
// the host is given its address: members are built in order and destroyed in reverse, so the clock
// outlives the host.
struct Run {
  Run() : host({.clock = &clock}) {
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / "zorrel-bench-analytics-prefs.json";
    di::ProjectContext::Create([&prefs](di::Container& c) {
      di::SignalBusInstaller::Install(c);
      c.Bind<storage::PreferenceStore>().FromInstance(
          std::make_unique<storage::PreferenceStore>(prefs));
      auto config = std::make_unique<data::ZorrelConfig>();
      // The analytic config goes into the list before RefreshData runs, and the whole is moved
      // into the container only after that.
      config->gameConfigs.push_back(std::make_shared<services::AnalyticConfig>());
      config->RefreshData();
      c.Bind<data::ZorrelConfig>().FromInstance(std::move(config));
      services::AnalyticServicesInstaller::Install(c);
    });
    // A borrowed pointer to the service the container resolved; Run does not delete it.
    core = &di::ProjectContext::Current().container().Resolve<services::IAnalyticServices>();
    core->Start();
  }
  engine::FakeClock clock;
  engine::Host host;
  services::IAnalyticServices* core = nullptr;
};

void BM_AnalyticsDispatchTenFields(benchmark::State& state) {
  // Log lines are dropped during the run so that printing them is not measured. SetSink hands back
  // the sink it replaces, which is restored after the loop.
  const engine::Debug::Sink quiet =
      engine::Debug::SetSink([](engine::LogType, std::string_view) {});
  std::size_t received = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Held by pointer so that reset() can tear the host down while timing is paused; a plain local
    // would be destroyed at the end of the loop body, after timing has resumed.
    auto run = std::make_unique<Run>();
    state.ResumeTiming();
    for (int i = 0; i < kEvents; ++i)
      run->core->Track(Make(i));
    state.PauseTiming();
    // Read before the reset, since both services' records are looked up through this run's host.
    received += sdk::EventAnalyticsService::Of(run->host).Events().size() +
                sdk::RemoteConfigService::Of(run->host).CustomEvents().size();
    run.reset();
    state.ResumeTiming();
  }
  engine::Debug::SetSink(quiet);
  benchmark::DoNotOptimize(received);
  // One iteration tracks kEvents events, so the reported rate is per event and compares directly
  // with the floor's.
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_AnalyticsDispatchTenFields)->Unit(benchmark::kMillisecond);

// The floor: the ten typed parameters of the event-analytics service and the ten texts of the
// second service, built by hand for each event.
void BM_HandBuiltParameterMaps(benchmark::State& state) {
  using Parameter = sdk::EventAnalyticsService::Parameter;
  std::size_t built = 0;
  for (auto _ : state) {
    for (int i = 0; i < kEvents; ++i) {
      // Building the event is timed here as it is in the dispatch benchmark, so its cost does not
      // skew the comparison.
      const LevelFinished e = Make(i);
      std::vector<Parameter> typed;
      // Room for all ten parameters at once, so the vector does not regrow while it is filled.
      typed.reserve(10);
      typed.push_back({"level_name", e.LevelName});
      typed.push_back({"zone_name", e.ZoneName});
      typed.push_back({"reason", e.Reason});
      typed.push_back({"currency", e.Currency});
      typed.push_back({"level_id", std::int64_t(e.LevelId)});
      typed.push_back({"zone_id", std::int64_t(e.ZoneId)});
      typed.push_back({"attempts", std::int64_t(e.Attempts)});
      typed.push_back({"seconds", e.Seconds});
      typed.push_back({"earned", e.Earned});
      // The bool travels as text in both lists, but in lower case here and as "True" or "False" in
      // the second.
      typed.push_back({"revived", std::string(e.Revived ? "true" : "false")});
      sdk::RemoteConfigService::EventProperties texts;
      texts["level_name"] = e.LevelName;
      texts["zone_name"] = e.ZoneName;
      texts["reason"] = e.Reason;
      texts["currency"] = e.Currency;
      texts["level_id"] = std::to_string(e.LevelId);
      texts["zone_id"] = std::to_string(e.ZoneId);
      texts["attempts"] = std::to_string(e.Attempts);
      texts["seconds"] = std::to_string(e.Seconds);
      texts["earned"] = std::to_string(e.Earned);
      texts["revived"] = e.Revived ? "True" : "False";
      // Adds 20 for each event, ten typed parameters and ten texts, so one iteration adds 200,000.
      built += typed.size() + texts.size();
      benchmark::DoNotOptimize(typed.data());
      benchmark::DoNotOptimize(texts);
    }
  }
  benchmark::DoNotOptimize(built);
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_HandBuiltParameterMaps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorrel::bench_analytics
