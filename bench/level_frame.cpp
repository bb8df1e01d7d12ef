// One frame of game logic of the booted sample level filled with active actors: the game started
// from assets/ as the host starts it, then the player (held on the HUD joystick) and nurses from
// their templates cycling between the zone's dispensers and its waiting patients. Run at 200
// and 2,000 actors to show how the cost of a frame grows; reports the cost per actor and the
// heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/booted_game.h"
#include "bench/engine_allocations.h"
#include "bench/stand_in_zone.h"
#include "core/pools/ObjectPoolExtensions.h"
#include "core/startup/GameLoading.h"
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

struct Level : bench::BootedGame, bench::StandInZone {
  testing::FakeSkinManager skins;
  testing::FakeAssetService assets;

  Level() : BootedGame("zorrel-bench-level-frame") {
    core::GameLoading::MarkAsReadyToHide();
    if (engine::GameObject* loading = engine::GameObject::Find("Loading Canvas"))
      loading->SetActive(false);

    BuildStandInZone();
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
    brain->Initialise(zone);
    input::InputSystem& input = input::InputSystem::Current();
    input.Down({540, 900});
    Step();
    input.Move({640, 900});
    Step();
  }
  void Nurse(glm::vec3 at) {
    auto* nurse = Spawn<world::HumanObjectBrain>("Nurse", at);
    if (nurse == nullptr)
      return;
    auto& work = nurse->gameObject().AddComponent<testing::FakeTreatDemand>();
    work.next = ObjectState::PickingItem;
    work.target = patients[static_cast<std::size_t>(host.random().Range(0, 8))];
    nurse->Initialise(zone);
  }
};

void BM_LevelFrame(benchmark::State& state) {
  Level level;
  level.Player();
  const int actors = static_cast<int>(state.range(0));
  for (int i = 1; i < actors; ++i) {
    level.Nurse(
        {level.host.random().Range(-25.0f, 25.0f), 0, level.host.random().Range(-25.0f, 25.0f)});
  }
  for (int i = 0; i < 300; ++i)  // five seconds to settle into the cycle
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
BENCHMARK(BM_LevelFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
