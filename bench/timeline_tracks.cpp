// One frame of 200 timeline players, each driving a UI counter, a slider and a time-machine
// track, against 200 players whose three custom tracks do nothing (the floor), with the heap
// allocations a steady frame makes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>
#include "bench/engine_allocations.h"

#include "platform/animation/TimelineDocument.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/timeline/TimelinePlayerExtensions.h"
#include "screens/timeline/TimelineTracks.h"

namespace {

using zorrel::engine::FakeClock;
using zorrel::engine::GameObject;
using zorrel::engine::Host;
namespace animation = zorrel::animation;

// Both benchmarks run the same RunPlayers and differ only in the JSON document they pass, so the
// gap between their times is the cost of the working tracks. RunPlayers registers the track kinds,
// gives each player its own parsed copy of the document, binds two of the tracks to UI components
// and starts playback. After a warm-up, each iteration times one host step.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlayers = 200;

// Clips far longer than any run, so every frame is inside them.
const char* kWorking = R"({ "tracks": [
  { "name": "Counter", "kind": "UITextCounterTrack", "clips": [ { "name": "Count",
    "duration": 100000, "settings": { "startValue": 0, "endValue": 100000 } } ] },
  { "name": "Slider", "kind": "SliderTrack", "clips": [ { "name": "Fill",
    "duration": 100000, "settings": { "startValue": 0, "endValue": 1 } } ] },
  { "name": "Machine", "kind": "TimeMachineTrack", "clips": [ { "name": "Mark",
    "duration": 100000, "settings": { "markerLabel": "Loop" } }, { "name": "Wait",
    "duration": 100000, "settings": { "action": "Pause" } } ] } ] })";
// Track names match those in kWorking, so the same two Bind calls name existing tracks in either
// document; only the kinds and settings differ.
const char* kEmpty = R"({ "tracks": [
  { "name": "Counter", "kind": "MarkerTrack", "clips": [ { "name": "A", "duration": 100000 } ] },
  { "name": "Slider", "kind": "MarkerTrack", "clips": [ { "name": "B", "duration": 100000 } ] },
  { "name": "Machine", "kind": "MarkerTrack", "clips": [ { "name": "C", "duration": 100000 } ] } ] })";

void RunPlayers(benchmark::State& state, const char* document) {
  // Comes before the documents are read, because they name their track kinds as text. It runs
  // again on every call of RunPlayers, so repeated registration has to stay harmless.
  zorrel::screens::RegisterTimelineTracks();
  FakeClock clock;
  Host host({.clock = &clock});
  for (int i = 0; i < kPlayers; ++i) {
    GameObject& object = GameObject::Create("Player " + std::to_string(i));
    auto& player = object.AddComponent<animation::TimelinePlayer>();
    player.playableAsset = animation::ReadTimelineText(document, "Bench");
    zorrel::screens::TimelinePlayerExtensions::Bind(
        player, "Counter", &GameObject::Create("Text").AddComponent<zorrel::ui::Text>());
    zorrel::screens::TimelinePlayerExtensions::Bind(
        player, "Slider", &GameObject::Create("Slider").AddComponent<zorrel::ui::Slider>());
    // Playback starts only once the asset is set and both bindings are made.
    player.Play();
  }
  for (int i = 0; i < 120; ++i)
    host.Step(kFrame);  // warm: every graph built, every buffer at its size
  long allocations = 0;
  for (auto _ : state) {
    // Reading the counter right around Step keeps allocations made by the benchmark loop itself
    // out of the sum.
    const long before = zorrel::bench::Allocations();
    host.Step(kFrame);
    allocations += zorrel::bench::Allocations() - before;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_TimelineTracks(benchmark::State& state) {
  RunPlayers(state, kWorking);
}
void BM_TimelineEmptyTracksFloor(benchmark::State& state) {
  RunPlayers(state, kEmpty);
}
// Benchmarks run in the order they are registered, so the floor is reported first.
BENCHMARK(BM_TimelineEmptyTracksFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimelineTracks)->Unit(benchmark::kMicrosecond);

}  // namespace
