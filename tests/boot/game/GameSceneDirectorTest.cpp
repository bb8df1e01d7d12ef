// The game's scene director between two small scenes behind a loading overlay: the second of
// game time before the switch, the scene's name from the start of the switch, the overlay going
// again, a request during a switch, and a switch to a scene that is not there.
#include "boot/game/GameSceneDirector.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "boot/startup/LoadingGraphics.h"
#include "core/assets/GameAssets.h"
#include "core/logging/LogService.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "screens/manager/ScreenFlowInstaller.h"
#include "tests/support/HostFixture.h"

namespace zorrel::scene {
namespace {

// Switches between two scenes kept in a map, which a test can edit to make a load fail or work
// again. The fixture binds the game's director in the project context, adds the overlay and loads
// "Game"; the tests then request switches and step through the wait, the load and the fade. They
// read three things along the way: the director's current scene name, the engine's active scene
// and the overlay's alpha. The name changes first and the active scene some frames later, so the
// two are checked apart.
class Director : public testing::HostFixture {
 protected:
  // An empty data folder: the scenes are the test's own.
  Director() : HostFixture({.dataPath = {}}) {
    for (const char* name : {"Game", "Map"}) {
      scenes_[name] =
          serial::Json{{"name", name}, {"objects", serial::Json::array({{{"name", "Ground"}}})}};
    }
    // Looks the name up at each load, so an edit of the map takes effect on the next switch. A
    // name that is not in the map gives null, which makes the load fail.
    engine::SceneDocuments::Current().SetSceneSource(
        [this](std::string_view name) -> engine::SceneDocuments::SharedDocument {
          auto found = scenes_.find(std::string(name));
          if (found == scenes_.end())
            return nullptr;
          return std::make_shared<const serial::Json>(found->second);
        });
    di::ProjectContext::Create([](di::Container& c) {
      di::SignalBusInstaller::Install(c);
      c.Bind<core::ILogService>().To<core::LogService>().AsSingle();
      c.Bind<core::IGameAssets>().To<core::GameAssets>().AsCached();
      screens::ScreenFlowInstaller::Install(c);
      c.Bind<boot::GameSceneDirector>().AsSingle().NonLazy();
      // Comes after the installer, so that the framework's director type ends up resolving to the
      // game's single instance and not to one of its own.
      c.Rebind<screens::SceneDirector>().FromResolve<boot::GameSceneDirector>().AsCached();
    });
    engine::GameObject& overlay = Make("Loading Canvas");
    group = &overlay.AddComponent<ui::CanvasGroup>();
    group->alpha = 0;
    // The tests read this group after scene changes, so the overlay has to outlive the scene it
    // was made in.
    overlay.AddComponent<boot::LoadingGraphics>().canvasGroup = group;
    engine::SceneManager::LoadScene("Game");
    Step();
  }
  boot::GameSceneDirector& director() {
    return di::ProjectContext::Current().container().Resolve<boot::GameSceneDirector>();
  }
  static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
  // Steps until the director names `scene`; the unscaled seconds that took.
  double StepUntilNamed(const std::string& scene) {
    const double start = engine::Time::unscaledTimeAsDouble();
    for (int frame = 0; frame < 600 && screens::SceneDirector::CurrentSceneName() != scene; ++frame)
      Step();
    return engine::Time::unscaledTimeAsDouble() - start;
  }

  std::map<std::string, serial::Json> scenes_;
  ui::CanvasGroup* group = nullptr;
};

TEST_F(Director, EveryConsumerOfTheFrameworksDirectorGetsTheGamesOne) {
  di::Container& project = di::ProjectContext::Current().container();
  // Compared as base pointers, since the address of a base part may differ from that of the whole
  // object.
  EXPECT_EQ(&project.Resolve<screens::SceneDirector>(),
            static_cast<screens::SceneDirector*>(&director()));
  // Still "Init" although the fixture has loaded "Game": that load went straight to the scene
  // manager, and the name follows the director's own switches.
  EXPECT_EQ(screens::SceneDirector::CurrentSceneName(), "Init") << "the first scene of a run";
}

TEST_F(Director, ToTheMapAndBackBehindTheOverlayAfterASecondOfGameTime) {
  std::string namedWhenTheGameWent;
  // Notes the name at the moment the old scene is unloaded, which is how the test sees that it was
  // set before the load finished.
  const Subscription unloaded = engine::SceneManager::sceneUnloaded().Subscribe(
      [&](engine::Scene) { namedWhenTheGameWent = screens::SceneDirector::CurrentSceneName(); });
  engine::Time::SetTimeScale(0.5f);  // the second before the switch is game time
  director().LoadMapScene();
  EXPECT_TRUE(director().IsLoading());
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "the overlay is up";
  // One second of game time at half speed lasts two unscaled seconds. 0.6 of them have been
  // stepped above, so about 1.4 remain, and adding the 0.6 gives the full wait.
  const double waited = StepUntilNamed("Map") + 0.6;
  EXPECT_NEAR(waited, 2.0, 0.05);
  // The name is set as the switch starts; these frames let the load itself finish before the
  // active scene is checked.
  Step(3);
  EXPECT_EQ(ActiveScene(), "Map");
  EXPECT_EQ(namedWhenTheGameWent, "Map") << "named from the start of the switch";
  EXPECT_FALSE(director().IsLoading());
  StepSeconds(0.7f);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "the overlay has gone";

  // Back at full speed, game time and unscaled time agree, so the same wait now measures 1.0.
  engine::Time::SetTimeScale(1.0f);
  director().LoadGameScene();
  EXPECT_NEAR(StepUntilNamed("Game"), 1.0, 0.05);
  Step(3);
  EXPECT_EQ(ActiveScene(), "Game");
}

TEST_F(Director, ARequestDuringASwitchIsIgnored) {
  director().LoadMapScene();
  // Ten frames are still within the second before the switch, so the first request is under way
  // when the next one comes.
  Step(10);
  engine::LogCapture log;
  director().LoadGameScene();
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the load of Game is ignored"));
  StepSeconds(2.0f);
  EXPECT_EQ(ActiveScene(), "Map");
  // Time enough for another whole switch, so a request that had been queued instead of dropped
  // would have brought "Game" back by now.
  StepSeconds(2.0f);
  EXPECT_EQ(ActiveScene(), "Map") << "no second load was started";
  EXPECT_EQ(screens::SceneDirector::CurrentSceneName(), "Map");
}

TEST_F(Director, AFailedSwitchIsLoggedAndLeavesTheOverlayUp) {
  // The scene source now returns null for "Map", so the failure comes from the load and not from
  // the request.
  scenes_.erase("Map");
  engine::LogCapture log;
  director().LoadMapScene();
  StepSeconds(2.0f);
  EXPECT_EQ(ActiveScene(), "Game");
  EXPECT_TRUE(log.Contains(engine::LogType::Exception, "[GameSceneDirector] Loading scene Map"));
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_FALSE(director().IsLoading()) << "a later request may try again";
  // The restored document still carries the name "Game" inside, yet the active scene is called
  // "Map" below: the scene takes the name it was requested by.
  scenes_["Map"] = scenes_["Game"];
  director().LoadMapScene();
  StepSeconds(2.0f);
  EXPECT_EQ(ActiveScene(), "Map");
}

}  // namespace
}  // namespace zorrel::scene
