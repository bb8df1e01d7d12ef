// One hour of game time of the sample level at 60 frames a second, headless: the game booted
// from assets/ as the host boots it, the sample play script played over and over through the
// platform's input. Reports frames per second of wall time, the time of a frame and the heap
// allocations of a frame after ten minutes of warm-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "app/PlayRunner.h"
#include "app/PlayScript.h"
#include "bench/booted_game.h"
#include "bench/engine_allocations.h"

namespace {

using namespace zorrel;

constexpr long kHourFrames = 60L * 60 * 60;
// Ten minutes of play, in which the sample's points are bought and the pools grow to what the
// opened level keeps busy at once.
constexpr long kWarmUpFrames = 10L * 60 * 60;

// The sample script played over and over, as one script: each lap after the first starts with
// the wait the first lap's start time gives, so that laps follow each other as the host would
// play them one after another. Enough laps for the warm-up and the hour, as every lap stands at
// least as long as its stays.
std::vector<app::PlayStep> Laps(const std::vector<app::PlayStep>& script) {
  double lapAtLeast = 0;
  for (const app::PlayStep& step : script) {
    if (step.kind == app::PlayStep::Kind::Stay || step.kind == app::PlayStep::Kind::Joystick)
      lapAtLeast += step.duration;
  }
  const double playedFor = static_cast<double>(kWarmUpFrames + kHourFrames) / 60;
  const long laps = static_cast<long>(playedFor / lapAtLeast) + 2;
  std::vector<app::PlayStep> played = script;
  for (long lap = 1; lap < laps; ++lap) {
    app::PlayStep wait;
    wait.kind = app::PlayStep::Kind::Stay;
    wait.duration = script.front().time.value_or(0);
    played.push_back(wait);
    for (const app::PlayStep& step : script) {
      played.push_back(step);
      played.back().time.reset();
    }
  }
  return played;
}

struct Session : bench::BootedGame {
  app::PlayRunner runner;

  Session()
      : BootedGame("zorrel-bench-play-hour"),
        runner(Laps(app::LoadPlayScript(std::filesystem::path(ZORREL_SOURCE_DIR) /
                                        "assets/Play/sample.json")),
               host, clock) {}
  void Frame() {
    runner.BeforeFrame();
    Step();
  }
};

void BM_PlayHour(benchmark::State& state) {
  Session session;
  for (long frame = 0; frame < kWarmUpFrames; ++frame)
    session.Frame();
  const long before = bench::Allocations();
  // Timed here as well: an inverted rate counter would print seconds with a unit of its own.
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (long frame = 0; frame < kHourFrames; ++frame)
      session.Frame();
  }
  const std::chrono::duration<double, std::micro> played =
      std::chrono::steady_clock::now() - started;
  const double frames = static_cast<double>(kHourFrames) * static_cast<double>(state.iterations());
  state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["us_per_frame"] = played.count() / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / frames;
  state.counters["script_ended"] = session.runner.Finished() ? 1 : 0;
  state.counters["failed_steps"] = static_cast<double>(session.runner.Failures().size());
}
BENCHMARK(BM_PlayHour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
