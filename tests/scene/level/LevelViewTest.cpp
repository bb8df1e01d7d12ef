// The level view's start as the level controller wires it: the player, the zones, the tutorial,
// the doors and the first navigation mesh; the player's death and revive; the level's unload.
#include <gtest/gtest.h>

#include "economy/revive/RevivePopupPresenter.h"
#include "economy/welcomeback/WelcomeBackController.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/Navigation.h"
#include "platform/render/VirtualCamera.h"
#include "scene/camera/CameraController.h"
#include "scene/level/NavMeshController.h"
#include "tests/scene/level/LevelFixture.h"
#include "world/health/PlayerHealthController.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/player/PlayerController.h"

namespace zorrel::scene::level_test {
namespace {

// The player's controller as far as these tests need it: its camera target survives the copy
// the pool makes of the template.
class TestPlayer final : public world::PlayerController {
 public:
  void CopyFrom(const engine::Component& source, const engine::CloneMap& map) override {
    PlayerController::CopyFrom(source, map);
    cameraTarget = map.Remap(static_cast<const TestPlayer&>(source).cameraTarget);
  }
};

// A player whose death plays out when the test says, as a real one's does when its health runs
// out.
class MortalPlayer final : public world::PlayerHealthController {
 public:
  void DeathPlayedOut() { onPlayerDie_.Invoke(); }
};

// Counts what the player is told to drop.
class DropListener final : public engine::Component, public world::IComponentListener {
 public:
  int drops = 0;
  bool disabledHands = false;
  void RegisterEvent(world::IObjectObserver& observer) override {
    subscription = observer.Subscribe<world::DropAllItemSignal>(
        std::function<void(world::DropAllItemSignal&)>([this](world::DropAllItemSignal& signal) {
          ++drops;
          disabledHands = signal.IsDisableHands;
        }));
  }
  Subscription subscription;
};

class LevelViews : public LevelFixture {
 protected:
  void SetUp() override {
    // These tests hand the controller views made here: the level scene's own view is put away
    // as the scene loads, before it starts.
    levelLoaded_ = engine::SceneManager::sceneLoaded().Subscribe(
        [](engine::Scene scene, engine::LoadSceneMode) {
          for (engine::GameObject* root : scene.GetRootGameObjects()) {
            if (root->GetComponent<LevelView>() != nullptr)
              root->SetActive(false);
          }
        });
    engine::GameObject& floor = Make("Floor");
    floor.AddComponent<navigation::NavWalkableArea>().size = {30, 30};
    holder->navMeshSurface = &floor.AddComponent<navigation::NavMeshSurface>();

    engine::GameObject& prefab = Make("Player Template");
    prefab.SetActive(false);
    prefab.AddComponent<world::HumanObjectBrain>();
    auto& player = prefab.AddComponent<TestPlayer>();
    prefab.AddComponent<MortalPlayer>();
    prefab.AddComponent<DropListener>();
    player.cameraTarget = &Make("CameraTarget", prefab).transform();
    holder->playerPrefab = &prefab;

    engine::GameObject& main = Make("Main Camera");
    main.SetActive(false);
    auto& rig = main.AddComponent<CameraController>();
    rig.virtualCameras.emplace_back(CameraType::Start,
                                    &Make("Start").AddComponent<render::VirtualCamera>());
    rig.Construct(cameras);
    main.SetActive(true);
    Step();  // the rig of the game scene is up long before a level view starts
  }

  // A level view with `zones` zones, doors to the levels given and a tutorial; it starts (and
  // hands itself to the controller) in the next frame.
  FakeView& View(int zones, std::vector<int> doors = {1, 9}) {
    engine::GameObject& root = Make("Level View " + std::to_string(++views_));
    root.SetActive(false);
    auto& view = root.AddComponent<FakeView>();
    engine::GameObject& spawn = Make("Spawn", root);
    spawn.transform().SetPosition({4, 0, 2});
    view.spawnPoint = &spawn.transform();
    for (int i = 0; i < zones; ++i) {
      auto& zone = Make("Zone", root).AddComponent<FakeZone>();
      zone.label = std::string(1, static_cast<char>('A' + i));
      view.zones.push_back(&zone);
    }
    for (int index : doors) {
      auto& door = Make("Door", root).AddComponent<FakeDoor>();
      door.levelIndex = index;
      view.levelChangeZoneBehaviour.push_back(&door);
    }
    view.levelTutorialBehaviour = &Make("Tutorial", root).AddComponent<FakeTutorial>();
    root.SetActive(true);
    return view;
  }
  // Runs frames until the view's first mesh is reported (or a second of frames passed).
  int LoadView(FakeView& view) {
    int loaded = 0;
    const Subscription onLoaded = LevelController::OnLevelViewLoaded().Subscribe([&](LevelView& v) {
      EXPECT_EQ(&v, &view);
      ++loaded;
    });
    for (int frame = 0; frame < 60 && loaded == 0; ++frame)
      Step();
    Step();
    return loaded;
  }
  world::HumanObjectBrain& Player() { return *controller->PlayerObject(); }
  economy::RevivePopupModel Die() {
    const std::size_t before = screens.opened.size();
    Player().GetComponent<MortalPlayer>()->DeathPlayedOut();
    EXPECT_EQ(screens.opened.size(), before + 1) << "one popup per death";
    EXPECT_EQ(screens.opened.back().first, std::type_index(typeid(economy::RevivePopupPresenter)));
    return std::any_cast<economy::RevivePopupModel>(screens.opened.back().second);
  }

 private:
  int views_ = 0;
  Subscription levelLoaded_;
};

TEST_F(LevelViews, EveryZoneIsBoundBeforeTheFirstInitialisesThenTheTutorialAndTheDoors) {
  Start();
  FakeView& view = View(2);
  EXPECT_EQ(LoadView(view), 1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"bind A", "bind B", "initialise A", "initialise B",
                                                 "tutorial", "door 1", "door state"}));
  auto* a = static_cast<FakeZone*>(view.zones[0]);
  auto* b = static_cast<FakeZone*>(view.zones[1]);
  EXPECT_EQ(a->zoneData, &record->UnlockedLevels[0].Zones[0]);
  EXPECT_EQ(a->camera, &cameras.GetDataById("0"));
  // Zone 1 has no "Camera" row: it is bound without one and keeps its scene camera.
  EXPECT_EQ(b->camera, nullptr);
  EXPECT_EQ(Logged("No \"Camera\" row 1"), 1);
  // The door to level 1 shows a record of its own, in state Disabled, never saved.
  auto* door = static_cast<FakeDoor*>(view.levelChangeZoneBehaviour[0]);
  ASSERT_NE(door->Data, nullptr);
  EXPECT_EQ(door->Data->LevelRecord, &levels.GetDataById(1));
  EXPECT_EQ(door->Data->State.Value(), PoiState::Disabled);
  EXPECT_EQ(static_cast<FakeDoor*>(view.levelChangeZoneBehaviour[1])->Data, nullptr);
  EXPECT_EQ(record->UnlockedLevels.size(), 1u);
  EXPECT_TRUE(NavMeshController::IsNavMeshCalculated());
}

class CountingWelcomeBack final : public economy::WelcomeBackController {
 public:
  int exits = 0;
  void OnApplicationExit() override { ++exits; }
};

TEST_F(LevelViews, TheTutorialHearsTheGameLoadedAndQuittingTellsTheWelcomeBackReward) {
  CountingWelcomeBack welcomeBack;
  BindInScene([&welcomeBack](di::Container& c) {
    c.Bind<economy::WelcomeBackController>().FromInstance(welcomeBack);
  });
  Start();
  FakeView& view = View(2, {});
  LoadView(view);
  Journal().clear();
  view.OnGameLoaded();
  EXPECT_EQ(Journal(), std::vector<std::string>{"tutorial game loaded"});
  view.levelTutorialBehaviour = nullptr;
  view.OnGameLoaded();  // a level without a tutorial
  EXPECT_EQ(Journal().size(), 1u);

  host().Quit();
  EXPECT_EQ(welcomeBack.exits, 1);
}

TEST_F(LevelViews, AViewWithMoreZonesThanTheSavedLevelLeavesTheExtraOneUnbound) {
  Start();
  FakeView& view = View(3, {});
  EXPECT_EQ(LoadView(view), 1);
  EXPECT_EQ(Logged("has 3 zones, its saved level 2"), 1);
  EXPECT_EQ(view.zones[2]->zoneData, nullptr);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"bind A", "bind B", "initialise A", "initialise B",
                                                 "tutorial"}));
}

TEST_F(LevelViews, ARebuildRunningAtTheFirstBuildStillReportsTheView) {
  Start();
  NavMeshController::Initialise(holder->navMeshSurface);
  NavMeshController::RecalculateNavMesh(nullptr);
  FakeView& view = View(2, {});
  EXPECT_EQ(LoadView(view), 1);
}

TEST_F(LevelViews, ThePlayerSpawnsAtTheSpawnPointAndTheCameraFollowsItsTarget) {
  Start();
  LoadView(View(2, {}));
  world::HumanObjectBrain& player = Player();
  EXPECT_TRUE(player.IsAlive());
  EXPECT_EQ(player.transform().position(), glm::vec3(4, 0, 2));
  auto* controls = player.GetComponent<world::PlayerController>();
  ASSERT_NE(controls->CameraTarget(), nullptr);
  EXPECT_EQ(CameraController::MainTarget(), controls->CameraTarget());
}

TEST_F(LevelViews, WithoutARevivePlayerDropsEverythingAndGoesToTheSpawnPoint) {
  Start();
  LoadView(View(2, {}));
  world::HumanObjectBrain& player = Player();
  auto* drops = player.GetComponent<DropListener>();
  player.transform().SetPosition({9, 0, 9});
  player.MarkAsDead(true);
  Die().reviveAction(false);
  EXPECT_EQ(drops->drops, 1);
  EXPECT_TRUE(drops->disabledHands);
  EXPECT_EQ(player.transform().position(), glm::vec3(4, 0, 2));
  EXPECT_TRUE(player.IsAlive());

  player.transform().SetPosition({9, 0, 9});
  player.MarkAsDead(true);
  Die().reviveAction(true);
  EXPECT_EQ(drops->drops, 1);
  EXPECT_EQ(player.transform().position(), glm::vec3(9, 0, 9));
  EXPECT_TRUE(player.IsAlive());
}

TEST_F(LevelViews, ThePooledPlayerOfTheNextLevelOpensOnePopupAndAnAnswerForAGonePlayerIsIgnored) {
  Start();
  LoadView(View(2, {}));
  economy::RevivePopupModel late = Die();
  bool unloaded = false;
  controller->UnloadLevel([&] { unloaded = true; });
  late.reviveAction(false);  // the player has gone back to its pool
  for (int frame = 0; frame < 10 && !unloaded; ++frame)
    Step();
  ASSERT_TRUE(unloaded);
  controller->ActivateLevel(2);
  LoadView(View(1, {}));
  Die();  // exactly one more popup
  controller.reset();
  late.reviveAction(true);  // the controller is gone: nothing happens
}

TEST_F(LevelViews, AFailingFirstUnloadStepStillUnloadsTheSceneAndCallsBack) {
  Start();
  StepSeconds(0.5f);
  ASSERT_TRUE(engine::SceneManager::GetSceneByName("Meadow").isLoaded());
  FakeView& view = View(2, {});
  LoadView(view);
  view.failUnload = true;
  int called = 0;
  controller->UnloadLevel([&] { ++called; });
  EXPECT_EQ(Logged("the view could not unload"), 1);
  EXPECT_FALSE(NavMeshController::IsNavMeshCalculated());
  StepSeconds(0.5f);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Meadow").isLoaded());
  EXPECT_EQ(controller->CurrentLevelView(), nullptr);
}

TEST_F(LevelViews, EventSubscribersOutliveALevelChangeAndADroppedOneIsNeverCalled) {
  std::vector<int> kept;
  int dropped = 0;
  const Subscription keep = LevelController::OnLevelDataLoaded().Subscribe(
      [&](LevelData& level) { kept.push_back(level.Id); });
  Subscription drop =
      LevelController::OnLevelDataLoaded().Subscribe([&](LevelData&) { ++dropped; });
  Start();
  drop.Reset();
  bool unloaded = false;
  controller->UnloadLevel([&] { unloaded = true; });
  StepSeconds(0.5f);
  ASSERT_TRUE(unloaded);
  controller->ActivateLevel(2);
  EXPECT_EQ(kept, (std::vector<int>{0, 2}));
  EXPECT_EQ(dropped, 1);
  controller.reset();
  EXPECT_EQ(LevelController::GetInstance(), nullptr);
}

TEST_F(LevelViews, UnloadingWithoutAViewStillUnloadsTheScene) {
  Start();
  StepSeconds(0.5f);
  ASSERT_TRUE(engine::SceneManager::GetSceneByName("Meadow").isLoaded());
  int called = 0;
  controller->UnloadLevel([&] { ++called; });
  StepSeconds(0.5f);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Meadow").isLoaded());
}

}  // namespace
}  // namespace zorrel::scene::level_test
