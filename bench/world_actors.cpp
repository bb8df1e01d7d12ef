// Actors of the world at scale: each walks between random points on its own signals, carries
// five items whose views follow their holders every frame, hands one item over (off and back
// on) each second and ticks a behaviour. The floor of the same run is as many bare walkers on
// the same kind of routes. The time of an iteration is one frame; the cost per actor above the
// floor is the difference over the count; the counter gives heap allocations per frame after
// warm-up. A second pair compares an actor's signal
// dispatch to three subscribers with the platform Event with three.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/engine_allocations.h"
#include "core/tween/Tween.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/Navigation.h"
#include "scene/blueprint/ItemRecord.h"
#include "world/carrying/ItemCarryController.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/movement/MovementController.h"
#include "world/signals/ObjectSignalBus.h"

namespace {

using namespace zorrel;

constexpr float kFrame = 1.0f / 30;
constexpr float kHalf = 45;
constexpr int kItems = 5;  // carried by each actor

class Ticking : public world::BaseObjectStateBehaviour {
 public:
  void Tick() override { ++ticks; }
  long ticks = 0;
};

glm::vec3 RandomPoint(engine::Host& host) {
  return {host.random().Range(-kHalf, kHalf), 0, host.random().Range(-kHalf, kHalf)};
}

// One walker of the world: sends itself the next move on each arrival.
struct Actor {
  world::HumanObjectBrain* brain = nullptr;
  world::ItemCarryController* hands = nullptr;
  engine::Host* host = nullptr;
  float handOverIn = 1;
  void Walk() {
    world::MoveToTargetPositionSignal move;
    move.TargetPosition = RandomPoint(*host);
    move.OnComplete = [this] { Walk(); };
    brain->Dispatch(move);
  }
};

// A bare walker on the same routes: the agent alone.
class BareWalker : public engine::Component {
 public:
  navigation::NavMeshAgent* agent = nullptr;
  void Update() override {
    if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance)
      agent->SetDestination(RandomPoint(engine::Host::Current()));
  }
};

struct World {
  engine::FakeClock clock;
  engine::Host host{{.seed = 7, .clock = &clock}};
  scene::ItemRecord record;
  scene::ItemReplacementRecord look;
  // Side by side, as a project keeps its per-actor state: the driving loop below should cost the
  // frame no cache miss of its own per actor. Reserved, as moves capture the actor's address.
  std::vector<Actor> actors;

  // Every actor's five pop-ins run at once when the world is set up, so the per-frame loop is
  // sized for them, as a project sizes its loops for its level.
  explicit World(int count) {
    core::Tween::Init(core::Tween::DefaultUpdateCapacity + kItems * count,
                      core::Tween::DefaultFixedCapacity, core::Tween::DefaultLateCapacity, false);
    record.ItemType = "Bandage";
    look.ModelHeight = 0.4f;
    auto& floor = engine::GameObject::Create("Floor");
    floor.AddComponent<navigation::NavWalkableArea>().size = {2 * kHalf + 4, 2 * kHalf + 4};
    floor.AddComponent<navigation::NavMeshSurface>().BuildNavMesh();
  }
  void AddActor() {
    auto& object = engine::GameObject::Create("Nurse");
    object.transform().SetPosition(RandomPoint(host));
    object.SetActive(false);
    auto& brain = object.AddComponent<world::HumanObjectBrain>();
    brain.statContainer.stats = {{world::StatType::MovementSpeed, 3, 0},
                                 {world::StatType::ItemCarryCapacity, 6, 0}};
    brain.mainProcessStates.push_back({world::ObjectState::Waiting, std::make_unique<Ticking>()});
    brain.defaultState = world::ObjectState::Waiting;
    object.AddComponent<navigation::NavMeshAgent>().stoppingDistance = 0.3f;
    object.AddComponent<world::MovementController>();
    auto& hands = object.AddComponent<world::ItemCarryController>();
    hands.updateItemsPositionEveryFrame = true;
    object.SetActive(true);
    brain.Initialise();
    for (int i = 0; i < kItems; ++i)
      hands.AddItemStorageCase(NewCase());
    Actor& actor = actors.emplace_back();
    actor.brain = &brain;
    actor.hands = &hands;
    actor.host = &host;
    actor.handOverIn = host.random().Range(0.0f, 1.0f);
    actor.Walk();
  }
  void AddBareWalker() {
    auto& object = engine::GameObject::Create("Walker");
    object.transform().SetPosition(RandomPoint(host));
    auto& agent = object.AddComponent<navigation::NavMeshAgent>();
    agent.stoppingDistance = 0.3f;
    agent.speed = 3;
    agent.SetDestination(RandomPoint(host));
    object.AddComponent<BareWalker>().agent = &agent;
  }
  std::unique_ptr<world::ItemStorageCase> NewCase() {
    auto& holder = engine::GameObject::Create("Holder");
    auto& view = engine::GameObject::Create("View");
    return std::make_unique<world::ItemStorageCase>(&view, record.ItemType, &record, &look,
                                                    &holder);
  }
  void Frame() {
    for (Actor& actor : actors) {
      actor.handOverIn -= kFrame;
      if (actor.handOverIn > 0)
        continue;
      actor.handOverIn += 1;
      std::unique_ptr<world::ItemStorageCase> handed;
      if (actor.hands->RemoveItem("Bandage", handed))
        actor.hands->AddItemStorageCase(std::move(handed));
    }
    host.Step(kFrame);
  }
};

void Run(benchmark::State& state, bool actors) {
  const int count = static_cast<int>(state.range(0));
  World world(count);
  world.actors.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (actors) {
      world.AddActor();
    } else {
      world.AddBareWalker();
    }
  }
  for (int i = 0; i < 120; ++i)  // warm-up: paths planned, tween and list capacities grown
    world.Frame();
  const long allocationsBefore = bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    world.Frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::Allocations() - allocationsBefore) / static_cast<double>(frames);
  state.counters["actors"] = count;
}

void BM_WorldActors(benchmark::State& state) {
  Run(state, true);
}
void BM_BareWalkers(benchmark::State& state) {
  Run(state, false);
}
BENCHMARK(BM_WorldActors)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWalkers)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_InObjectDispatch3(benchmark::State& state) {
  world::ObjectSignalBus bus;
  long heard = 0;
  std::vector<Subscription> subscriptions;
  for (int i = 0; i < 3; ++i) {
    subscriptions.push_back(
        bus.Subscribe<world::BlockSignal>([&heard](world::BlockSignal& s) { heard += s.Value; }));
  }
  world::BlockSignal signal;
  signal.Value = true;
  const long before = bench::Allocations();
  for (auto _ : state) {
    bus.Dispatch(signal);
    benchmark::DoNotOptimize(heard);
  }
  state.counters["allocs"] = static_cast<double>(bench::Allocations() - before);
}
BENCHMARK(BM_InObjectDispatch3);

void BM_PlatformEvent3(benchmark::State& state) {
  Event<world::BlockSignal&> event;
  long heard = 0;
  std::vector<Subscription> subscriptions;
  for (int i = 0; i < 3; ++i) {
    subscriptions.push_back(event.Subscribe([&heard](world::BlockSignal& s) { heard += s.Value; }));
  }
  world::BlockSignal signal;
  signal.Value = true;
  const long before = bench::Allocations();
  for (auto _ : state) {
    event.Invoke(signal);
    benchmark::DoNotOptimize(heard);
  }
  state.counters["allocs"] = static_cast<double>(bench::Allocations() - before);
}
BENCHMARK(BM_PlatformEvent3);

}  // namespace
