// One hour of game time of the sample level at 60 frames a second, headless: the game booted
// from assets/ as the host boots it, the sample play script played over and over through the
// platform's input. Reports frames per second of wall time, the time of a frame and the heap
// allocations of a frame after a minute of warm-up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "app/PlayRunner.h"
#include "app/PlayScript.h"
#include "bench/booted_game.h"
#include "bench/engine_allocations.h"
#include "platform/engine/Time.h"

namespace {

using namespace zorrel;

constexpr long kHourFrames = 60L * 60 * 60;
constexpr long kWarmUpFrames = 60L * 60;

// The sample script moved to start at `at` seconds of game time, for the next lap.
std::vector<app::PlayStep> Lap(const std::vector<app::PlayStep>& script, double at) {
  std::vector<app::PlayStep> lap = script;
  for (app::PlayStep& step : lap) {
    if (step.time)
      *step.time += at;
  }
  return lap;
}

struct Session : bench::BootedGame {
  std::vector<app::PlayStep> script =
      app::LoadPlayScript(std::filesystem::path(ZORREL_SOURCE_DIR) / "assets/Play/sample.json");
  std::optional<app::PlayRunner> runner;

  Session() : BootedGame("zorrel-bench-play-hour") {}
  // A frame of play, the script started again whenever it has been played to its end.
  void Frame() {
    if (runner) {
      if (runner->Finished())
        runner.emplace(Lap(script, engine::Time::unscaledTimeAsDouble()), host, clock);
      runner->BeforeFrame();
    }
    Step();
  }
};

void BM_PlayHour(benchmark::State& state) {
  Session session;
  session.runner.emplace(Lap(session.script, engine::Time::unscaledTimeAsDouble()), session.host,
                         session.clock);
  for (long frame = 0; frame < kWarmUpFrames; ++frame)
    session.Frame();
  const long before = bench::Allocations();
  for (auto _ : state) {
    for (long frame = 0; frame < kHourFrames; ++frame)
      session.Frame();
  }
  const double frames = static_cast<double>(kHourFrames) * static_cast<double>(state.iterations());
  state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["us_per_frame"] =
      benchmark::Counter(frames / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / frames;
  state.counters["failed_steps"] = static_cast<double>(session.runner->Failures().size());
}
BENCHMARK(BM_PlayHour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
