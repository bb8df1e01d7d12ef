// One frame of game logic of the booted sample level filled with active actors: the game started
// from assets/ as the host starts it, then the player (held on the HUD joystick) and nurses from
// their templates cycling between a zone's dispensers and its waiting patients. Run at 200
// and 2,000 actors to show how the cost of a frame grows; reports the cost per actor and the
// heap allocations of a steady frame. A level holds one working zone for each 200 actors, side
// by side, as a level grows its zones with its staff. The crowded run puts all 2,000 in one zone
// to show what a crowd costs: 250 nurses at each patient overlap each other, so the trigger
// pairs grow with the square of the crowd.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/booted_game.h"
#include "bench/engine_allocations.h"
#include "bench/stand_in_zone.h"
#include "boot/startup/GameLoading.h"
#include "core/pools/ObjectPoolExtensions.h"
#include "core/template/input/Joystick.h"
#include "platform/assets/Addressables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/Navigation.h"
#include "scene/zones/Zone.h"
#include "tests/support/world/WorldFakes.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/player/PlayerController.h"

namespace {

using namespace zorrel;
using world::ObjectState;

engine::GameObject& Template(std::string_view key) {
  const assets::CatalogEntry* entry = assets::Addressables::Current().Find(key);
  const std::string name =
      entry != nullptr ? entry->settings.value("template", entry->key) : std::string(key);
  return engine::SceneDocuments::Current().Prototype(name);
}

constexpr int kActorsPerZone = 200;
constexpr float kZonesApart = 100;  // metres between the centres of two working zones
constexpr int kSettleFrames = 60 * 60;
// Frames timed in one run: a level is built and settled once for each run, which at 2,000 actors
// takes seconds, so the count is fixed instead of found by trial runs.
constexpr int kTimedFrames = 2000;

struct Level : bench::BootedGame {
  testing::FakeSkinManager skins;
  testing::FakeAssetService assets;
  std::vector<bench::StandInZone> zones;

  // The first zone lies on the sample level; the others in a row beyond it.
  explicit Level(int zoneCount) : BootedGame("zorrel-bench-level-frame") {
    boot::GameLoading::MarkAsReadyToHide();
    if (engine::GameObject* loading = engine::GameObject::Find("Loading Canvas"))
      loading->SetActive(false);

    zones.resize(static_cast<std::size_t>(zoneCount));
    for (std::size_t i = 0; i < zones.size(); ++i)
      zones[i].BuildStandInZone({0, 0, kZonesApart * static_cast<float>(i)}, i > 0);
  }
  // The pools go before their templates do.
  ~Level() {
    for (const char* key : {"Player", "Nurse", "Skins/PlayerSkin_Default"})
      core::ObjectPoolExtensions::DestroyPool(&Template(key));
    Step();
  }
  template <class Brain>
  Brain* Spawn(std::string_view key, glm::vec3 at) {
    engine::GameObject* copy = core::ObjectPoolExtensions::Spawn(&Template(key), at);
    return copy != nullptr ? copy->GetComponent<Brain>() : nullptr;
  }

  // The player from its template, walking in circles on the held HUD joystick.
  void Player() {
    engine::GameObject* stick = engine::GameObject::Find("UIController/UIGame/Joystick");
    skins.selected = core::ObjectPoolExtensions::Spawn(&Template("Skins/PlayerSkin_Default"));
    auto* brain = Spawn<world::HumanObjectBrain>("Player", {0, 0, 0});
    if (brain == nullptr || stick == nullptr)
      return;
    auto* player = brain->GetComponent<world::PlayerController>();
    player->joystick = stick->GetComponent<core::Joystick>();
    player->skinManager = &skins;
    player->assetService = &assets;
    brain->Initialise(zones.front().zone);
    input::InputSystem& input = input::InputSystem::Current();
    input.Down({540, 900});
    Step();
    input.Move({640, 900});
    Step();
  }
  // A nurse somewhere on the ground of `ground`, working for one of its patients.
  void Nurse(bench::StandInZone& ground) {
    // Braces: x is drawn before z.
    const glm::vec3 offset{host.random().Range(-25.0f, 25.0f), 0,
                           host.random().Range(-25.0f, 25.0f)};
    const glm::vec3 at = ground.zone->transform().position() + offset;
    auto* nurse = Spawn<world::HumanObjectBrain>("Nurse", at);
    if (nurse == nullptr)
      return;
    auto& work = nurse->gameObject().AddComponent<testing::FakeTreatDemand>();
    work.next = ObjectState::PickingItem;
    work.target = ground.patients[static_cast<std::size_t>(host.random().Range(0, 8))];
    nurse->Initialise(ground.zone);
  }
};

void Run(benchmark::State& state, bool crowded) {
  const int actors = static_cast<int>(state.range(0));
  Level level(crowded ? 1 : (actors + kActorsPerZone - 1) / kActorsPerZone);
  level.Player();
  for (int i = 1; i < actors; ++i)
    level.Nurse(level.zones[static_cast<std::size_t>(i / kActorsPerZone) % level.zones.size()]);
  // A minute to settle into the cycle: by then the pools and the tweens' memory have grown to
  // the most the crowd keeps busy at once (2,000 actors take about half a minute).
  for (int i = 0; i < kSettleFrames; ++i)
    level.Step();
  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    const long before = bench::Allocations();
    level.Step();
    allocations += bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
  state.counters["per_actor"] =
      benchmark::Counter(static_cast<double>(frames) * actors,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_LevelFrame(benchmark::State& state) {
  Run(state, false);
}
void BM_LevelFrameCrowded(benchmark::State& state) {
  Run(state, true);
}
BENCHMARK(BM_LevelFrame)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameCrowded)->Arg(2000)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
