// Time of one frame of a zone's workers: 200 and 2,000 nurses cycling through waiting, fetching
// from dispensers and delivering to demands (stand-ins for the stations), with one player walking
// by the joystick; and, as the floor, as many plain walkers on the same routes without any
// behaviour. Reports the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "bench/engine_allocations.h"
#include "bench/stand_in_zone.h"
#include "core/template/input/Joystick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/Navigation.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scene/zones/Zone.h"
#include "tests/support/world/WorldFakes.h"
#include "world/carrying/ItemCarryController.h"
#include "world/carrying/ObjectCarryController.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/movement/MovementController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerGraphics.h"
#include "world/workers/WorkerStateBehaviours.h"

namespace {

using namespace zorrel;
using world::ObjectState;

// The base brings the zone with its dispensers and patients; this type adds the clock, the host
// and the people walking in it. A base is constructed before the members of the derived type, so
// the zone is built in the constructor's body, when clock and host already exist.
struct World : bench::StandInZone {
  // Declared before the host, which keeps a pointer to it: members are destroyed in reverse order,
  // so the clock outlives the host.
  engine::FakeClock clock;
  // The fixed seed makes the random draws for start points and patients repeat from run to run,
  // which keeps timings comparable.
  engine::Host host{{.seed = 7, .clock = &clock}};
  World() { BuildStandInZone(); }

  // Builds one nurse for both benchmarks. The agent, movement and carry components are added
  // either way; only the four state behaviours and the demand depend on `withStates`, so the
  // difference between the two benchmarks is the cost of the behaviour.
  world::HumanObjectBrain& Walker(glm::vec3 at, bool withStates) {
    auto& object = engine::GameObject::Create("Nurse");
    // The object stays inactive while stats, states and components are added, so that activation
    // finds it complete; Initialise comes after that and hands the brain its zone.
    object.SetActive(false);
    object.transform().SetPosition(at);
    auto& brain = object.AddComponent<world::HumanObjectBrain>();
    brain.statContainer.stats = {{world::StatType::MovementSpeed, 4, 0},
                                 {world::StatType::ItemCarryCapacity, 3, 0}};
    if (withStates) {
      // Ownership of each behaviour moves into the brain's list, so the nurses share no behaviour
      // object.
      auto add = [&](ObjectState state, std::unique_ptr<world::BaseObjectStateBehaviour> b) {
        brain.mainProcessStates.push_back({state, std::move(b)});
      };
      add(ObjectState::Waiting, std::make_unique<world::ServerWaitingStateBehaviour>());
      add(ObjectState::ReturnToWaiting, std::make_unique<world::ReturnToWaitingStateBehaviour>());
      add(ObjectState::PickingItem, std::make_unique<world::PickItemStateBehaviour>());
      add(ObjectState::DeliveringItem, std::make_unique<world::DeliverItemStateBehaviour>());
      // Names one of the states registered just above; the plain walkers have no such list and
      // keep the brain's own default.
      brain.defaultState = ObjectState::Waiting;
    }
    auto& agent = object.AddComponent<navigation::NavMeshAgent>();
    agent.stoppingDistance = 0.2f;
    object.AddComponent<world::MovementController>();
    object.AddComponent<world::ItemCarryController>();
    object.AddComponent<world::ObjectCarryController>();
    if (withStates) {
      auto& work = object.AddComponent<testing::FakeTreatDemand>();
      work.next = ObjectState::PickingItem;
      // The index is drawn below 8, matching the `i % 8` of the floor's route, so the zone must
      // hold at least eight patients.
      work.target = patients[static_cast<std::size_t>(host.random().Range(0, 8))];
    }
    object.SetActive(true);
    brain.Initialise(zone);
    return brain;
  }

  // One player walking in circles by a held joystick.
  void Player() {
    render::Screen::SetSize(1080, 1920);
    engine::GameObject::Create("EventSystem").AddComponent<ui::EventSystem>();
    auto& canvasObject = engine::GameObject::Create("Canvas");
    canvasObject.AddComponent<ui::RectTransform>();
    auto& canvas = canvasObject.AddComponent<ui::Canvas>();
    canvasObject.AddComponent<ui::GraphicRaycaster>();
    auto& area = engine::GameObject::Create("Joystick", canvasObject.transform());
    // The joystick area has the size of the screen set above, so the press at (540, 900) falls
    // within its 1080 by 1920.
    area.AddComponent<ui::RectTransform>().SetSizeDelta({1080, 1920});
    auto& joystick = area.AddComponent<core::Joystick>();
    auto& background = engine::GameObject::Create("Background", area.transform());
    background.AddComponent<ui::RectTransform>().SetSizeDelta({200, 200});
    auto& handle = engine::GameObject::Create("Handle", background.transform());
    handle.AddComponent<ui::RectTransform>().SetSizeDelta({80, 80});
    // Both pictures are taken out of raycasts so that they cannot catch the press meant for the
    // area beneath them. The conditional yields a reference to one of the two joystick fields, and
    // the assignment fills that one; both must be set before the joystick is initialised.
    for (engine::GameObject* o : {&background, &handle}) {
      auto& image = o->AddComponent<ui::Image>();
      image.raycastTarget = false;
      (o == &background ? joystick.backgroundImage : joystick.handleImage) = &image;
    }
    joystick.Initialise(canvas);

    auto& model = engine::GameObject::Create("Skin");
    model.AddComponent<world::PlayerGraphics>();
    skins.selected = &model;
    auto& object = engine::GameObject::Create("Player");
    object.SetActive(false);
    object.SetTag("Player");
    auto& brain = object.AddComponent<world::HumanObjectBrain>();
    brain.statContainer.stats = {{world::StatType::MovementSpeed, 6, 0},
                                 {world::StatType::Acceleration, 12, 0}};
    auto& player = object.AddComponent<world::PlayerController>();
    // Joystick and skin manager are wired while the object is inactive, ahead of activation and
    // Initialise.
    player.joystick = &joystick;
    player.skinManager = &skins;
    object.SetActive(true);
    brain.Initialise(zone);
    input::InputSystem& input = input::InputSystem::Current();
    // Press and drag get a frame each, so the press is handled before the finger moves 100 pixels
    // to the right, from x 540 to 640. No release follows, so the stick stays held for the rest of
    // the run.
    input.Down({540, 900});
    host.Step(1.0f / 60);
    input.Move({640, 900});
    host.Step(1.0f / 60);
  }

  // A member and not a local of Player(), because the player controller keeps its address after
  // that call returns.
  testing::FakeSkinManager skins;
};

// Runs either benchmark: with states the behaviours choose where to go, without them `route` does.
// The player walks in both, so its cost is part of the floor too.
void Workers(benchmark::State& state, bool withStates) {
  World world;
  world.Player();
  const int count = static_cast<int>(state.range(0));
  std::vector<world::HumanObjectBrain*> walkers;
  for (int i = 0; i < count; ++i) {
    const float x = world.host.random().Range(-25.0f, 25.0f);
    const float z = world.host.random().Range(-25.0f, 25.0f);
    walkers.push_back(&world.Walker({x, 0, z}, withStates));
  }
  // The floor walks the same routes by hand: dispenser, patient, idle point, again.
  std::vector<int> leg(walkers.size(), 0);
  // One signal per walker, sized once and refilled for each leg, so the floor does not build a new
  // signal per move.
  std::vector<world::MoveToTargetPositionSignal> moves(walkers.size());
  // A named std::function, since the completion callback has to call it again. The leg counter
  // goes up before the dispatch, so the next call takes the next leg. Walker 5 goes to dispenser 1
  // (5 % 4), patient 5 (5 % 8), the origin, then dispenser 1 again.
  std::function<void(std::size_t)> route = [&](std::size_t i) {
    const int step = leg[i]++ % 3;
    glm::vec3 target = step == 0   ? world.dispensers[i % 4]->transform().position()
                       : step == 1 ? world.patients[i % 8]->transform().position()
                                   : glm::vec3(0);
    moves[i].TargetPosition = target;
    moves[i].Force = true;
    // The index is copied because the parameter is gone when the callback runs; `route` is
    // captured by reference and so must live as long as frames are stepped.
    moves[i].OnComplete = [&route, i] { route(i); };
    walkers[i]->Dispatch(moves[i]);
  };
  // Only the first leg is started by hand; each arrival starts the next.
  if (!withStates) {
    for (std::size_t i = 0; i < walkers.size(); ++i)
      route(i);
  }
  for (int i = 0; i < 300; ++i)  // five seconds to settle into the cycle
    world.host.Step(1.0f / 60);
  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    // The count is read right around the clock and the step, so allocations of the benchmark loop
    // itself stay out of it.
    const long before = bench::Allocations();
    world.clock.Advance(1.0 / 60);
    world.host.Step(1.0f / 60);
    allocations += bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
  // Summed over the whole run, settling frames included, so it shows that the cycle is working and
  // is not a rate per frame.
  int picks = 0;
  for (auto* dispenser : world.dispensers)
    picks += dispenser->picks;
  state.counters["picks"] = picks;
}

void BM_NurseCycle(benchmark::State& state) {
  Workers(state, true);
}
void BM_PlainWalkersFloor(benchmark::State& state) {
  Workers(state, false);
}
BENCHMARK(BM_NurseCycle)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainWalkersFloor)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
