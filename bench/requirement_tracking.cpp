// What a counted game event costs the tracking service: 10,000 events over 100 (type, id) keys
// against 500 subscribed requirements (half counting increments, half totals, all out of reach),
// beside a floor that does the same work into precomputed key slots and flat subscriber
// arrays. Reports ns per event, the ratio to the floor, the heap allocations once every key was
// seen, and the cost again with 5,000 more subscribers on keys no event names.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bench/engine_allocations.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Host.h"
#include "progression/tracking/TrackingService.h"
#include "tests/economy/EconomyFixture.h"

namespace {

using namespace zorrel;
using progression::IQuestSubscriber;
using progression::RequirementRecord;
using Type = RequirementRecord::Type;

constexpr int kKeys = 100;
constexpr int kEvents = 10'000;
constexpr int kSubscribers = 500;

// A requirement whose target is out of reach: it keeps listening.
class Waiting final : public IQuestSubscriber {
 public:
  Waiting(Type type, std::string id) : type_(type), id_(std::move(id)) {}
  const std::string& GetRequirementId() const override { return id_; }
  Type GetType() const override { return type_; }
  EventSink<> OnRemove() override { return onRemove_.Sink(); }
  void UpdateRequirementValue(int value, UpdateMode mode) override {
    progress = mode == UpdateMode::Added ? progress + value : value;
  }
  int progress = 0;

 private:
  Type type_;
  std::string id_;
  Event<> onRemove_;
};

Type KeyType(int key) {
  return static_cast<Type>(key % 11);
}
std::string KeyId(int key) {
  return "Counter" + std::to_string(key);
}

struct Run {
  explicit Run(int strangers) {
    service.Initialize();
    service.InitializeData(std::make_shared<progression::TrackingServiceData>());
    for (int i = 0; i < kSubscribers; ++i) {
      const int key = i % kKeys;
      auto& subscriber =
          subscribers.emplace_back(std::make_unique<Waiting>(KeyType(key), KeyId(key)));
      service.AddSubscriber(
          *subscriber, i % 2 == 0 ? service.questObserversDict : service.inventoryObserversDict);
    }
    for (int i = 0; i < strangers; ++i) {
      auto& subscriber = subscribers.emplace_back(
          std::make_unique<Waiting>(Type::Produce, "Other" + std::to_string(i)));
      service.AddSubscriber(
          *subscriber, i % 2 == 0 ? service.questObserversDict : service.inventoryObserversDict);
    }
    for (int key = 0; key < kKeys; ++key)
      ids.push_back(KeyId(key));
  }
  void Events() {
    for (int e = 0; e < kEvents; ++e) {
      const int key = (e * 37) % kKeys;
      service.UpdateRequirement(ids[static_cast<std::size_t>(key)], 1, KeyType(key));
    }
  }

  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  economy::testing::Economy economy;
  progression::TrackingService service{economy.master, economy.inventory, economy.wallet,
                                       economy.logService};
  std::vector<std::unique_ptr<Waiting>> subscribers;
  std::vector<std::string> ids;
};

void BM_TrackingServiceEvents(benchmark::State& state) {
  Run run(static_cast<int>(state.range(0)));
  run.Events();  // every key seen once
  const long before = bench::Allocations();
  long iterations = 0;
  for (auto _ : state) {
    run.Events();
    ++iterations;
  }
  state.counters["allocs_per_event"] =
      double(bench::Allocations() - before) / double(iterations * kEvents);
  state.counters["ns_per_event"] = benchmark::Counter(
      double(iterations * kEvents), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrackingServiceEvents)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The floor: each key a slot with its total and two flat arrays of subscribers.
void BM_FlatSlotsFloor(benchmark::State& state) {
  struct Slot {
    int total = 0;
    std::vector<IQuestSubscriber*> increments, totals;
  };
  std::vector<Slot> slots(kKeys);
  std::vector<std::unique_ptr<Waiting>> subscribers;
  for (int i = 0; i < kSubscribers; ++i) {
    const int key = i % kKeys;
    auto& subscriber =
        subscribers.emplace_back(std::make_unique<Waiting>(KeyType(key), KeyId(key)));
    (i % 2 == 0 ? slots[key].increments : slots[key].totals).push_back(subscriber.get());
  }
  std::vector<IQuestSubscriber*> copy;
  copy.reserve(kSubscribers);
  const long before = bench::Allocations();
  long iterations = 0;
  for (auto _ : state) {
    for (int e = 0; e < kEvents; ++e) {
      Slot& slot = slots[static_cast<std::size_t>((e * 37) % kKeys)];
      slot.total += 1;
      copy.assign(slot.increments.begin(), slot.increments.end());
      for (IQuestSubscriber* s : copy)
        s->UpdateRequirementValue(1, IQuestSubscriber::UpdateMode::Added);
      copy.assign(slot.totals.begin(), slot.totals.end());
      for (IQuestSubscriber* s : copy)
        s->UpdateRequirementValue(slot.total, IQuestSubscriber::UpdateMode::Total);
    }
    ++iterations;
  }
  state.counters["allocs_per_event"] =
      double(bench::Allocations() - before) / double(iterations * kEvents);
  state.counters["ns_per_event"] = benchmark::Counter(
      double(iterations * kEvents), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FlatSlotsFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
