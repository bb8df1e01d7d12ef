// Cost of the world-space indicators per frame: 200 running count-down bars with their text,
// 200 order timers and 10 empty dispensers polling for an item while the player stands in
// them, against 400 bare components that each count a float down. Reports the time per ticking
// indicator and the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/engine_allocations.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "stations/dispensers/WasteDispenser.h"
#include "stations/indicators/TimerIndicatorView.h"
#include "stations/indicators/WaitingIndicatorBehaviour.h"
#include "world/carrying/IItemCarrying.h"
#include "world/player/PlayerController.h"

namespace {

using namespace zorrel;

// Both benchmarks build a fresh World, fill it with objects and hand it to Measure with the number
// of components that tick. Measure runs warm-up frames, then times one World::Frame per iteration
// and compares the allocation counter before and after the whole loop. Objects are created without
// naming a host, so the World is constructed before anything is put in it. The counts below set
// both the creation loops and the divisor, which keeps the time per component honest when one of
// them changes.
constexpr int kBars = 200;
constexpr int kTimers = 200;
constexpr int kDispensers = 10;
constexpr float kFrame = 1.0f / 60.0f;

class BareCountdown final : public engine::Component {
 public:
  // Floats near 1e9 are 64 apart, so subtracting 1/60 rounds back to 1e9: the arithmetic runs each
  // frame and the countdown never reaches zero.
  float left = 1e9f;
  void Update() override { left -= engine::Time::deltaTime(); }
};

// Accepts whatever is added and gives nothing back: both RemoveItem overloads return false, and
// the remaining capacity stays 3 however many cases items_ holds.
class Hands final : public engine::Component, public world::IItemCarrying {
 public:
  engine::Transform& Transform() const override { return transform(); }
  const std::vector<std::unique_ptr<world::ItemStorageCase>>& CarryingItemsList() const override {
    return items_;
  }
  bool HasItem(const std::string&) const override { return false; }
  void AddItemStorageCase(std::unique_ptr<world::ItemStorageCase> item) override {
    items_.push_back(std::move(item));
  }
  bool RemoveItem(const std::string&) override { return false; }
  bool RemoveItem(const std::string&, std::unique_ptr<world::ItemStorageCase>&) override {
    return false;
  }
  bool HasFreeSpace() const override { return true; }
  int GetRemainingCapacity() const override { return 3; }
  float GetPickupDuration() const override { return 0.5f; }

 private:
  std::vector<std::unique_ptr<world::ItemStorageCase>> items_;
};

struct World {
  // The host is given this clock's address, so the clock comes first: it is built before the host
  // and destroyed after it.
  engine::FakeClock clock;
  engine::Host host{{.seed = 7, .clock = &clock}};

  void Frame() {
    clock.Advance(kFrame);
    host.Step(kFrame);
  }
};

void Indicators() {
  for (int i = 0; i < kBars; ++i) {
    auto& object = engine::GameObject::Create("Bar");
    auto& bar = object.AddComponent<stations::WaitingIndicatorBehaviour>();
    bar.canvasGroup = &object.AddComponent<ui::CanvasGroup>();
    bar.fillbarImage = &engine::GameObject::Create("Fill").AddComponent<ui::Image>();
    bar.text = &engine::GameObject::Create("Text").AddComponent<ui::Text>();
    bar.isTextEnabled = true;
    // Adding i gives each bar its own length, 1000000 to 1000199, which a float still holds
    // exactly.
    bar.Initialise(1e6f + static_cast<float>(i), [] {});
  }
  for (int i = 0; i < kTimers; ++i) {
    auto& timer = engine::GameObject::Create("Timer").AddComponent<stations::TimerIndicatorView>();
    timer.timerText = &engine::GameObject::Create("Text").AddComponent<ui::Text>();
    timer.StartTimer(1e6f + static_cast<float>(i));
  }
  auto& playerObject = engine::GameObject::Create("Player");
  playerObject.AddComponent<Hands>();
  auto& player = playerObject.AddComponent<world::PlayerController>();
  for (int i = 0; i < kDispensers; ++i) {
    auto& pile = engine::GameObject::Create("Pile").AddComponent<stations::WasteDispenser>();
    pile.Initialise();
    pile.OnZoneEnter(player);  // an empty pile: the cycle polls for an item every frame
  }
}

// ticking must equal the number of components the caller created, since nothing here checks it.
// The inverted rate is time / (iterations * ticking): 1000 frames in 0.41 s with 410 components
// give one microsecond each.
void Measure(benchmark::State& state, World& world, int ticking) {
  for (int i = 0; i < 120; ++i)
    world.Frame();  // warm: fades done, buffers grown
  const long before = bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    world.Frame();
    ++frames;
  }
  const long allocations = bench::Allocations() - before;
  // 600 allocations over 300 frames report 2; the test on frames avoids dividing by zero if the
  // loop never ran.
  state.counters["allocs/frame"] =
      benchmark::Counter(frames > 0 ? static_cast<double>(allocations) / frames : 0);
  // Seconds per ticking component per frame.
  state.counters["per_component"] = benchmark::Counter(
      ticking, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TickingIndicators(benchmark::State& state) {
  World world;
  Indicators();
  Measure(state, world, kBars + kTimers + kDispensers);
}
BENCHMARK(BM_TickingIndicators)->Unit(benchmark::kMicrosecond);

void BM_BareCountdowns(benchmark::State& state) {
  World world;
  for (int i = 0; i < kBars + kTimers; ++i)
    engine::GameObject::Create("Bare").AddComponent<BareCountdown>();
  Measure(state, world, kBars + kTimers);
}
BENCHMARK(BM_BareCountdowns)->Unit(benchmark::kMicrosecond);

}  // namespace
