// The game's composition as the booted game shows it: what the project, loading and game
// scene contexts bind and in which order, the HUD shown and the joystick steering once the
// records are in, the switch to the world map and back behind the loading overlay, and the
// autosave's rhythm and the save on quit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "boot/game/GameController.h"
#include "boot/game/GameSaveController.h"
#include "boot/game/GameSceneDirector.h"
#include "boot/installers/GameProjectInstaller.h"
#include "boot/startup/GameLoading.h"
#include "boot/startup/Initialiser.h"
#include "boot/startup/InternetConnectionServiceHandler.h"
#include "boot/startup/LoadingGraphics.h"
#include "boot/startup/RemoteConfigHandler.h"
#include "core/reflection/ContainerUtils.h"
#include "core/template/effects/FloatingText.h"
#include "core/template/effects/ParticlesController.h"
#include "core/template/input/Joystick.h"
#include "core/template/ui/UIController.h"
#include "data/master/MasterDataManager.h"
#include "economy/hud/UIGame.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/wallet/Currency.h"
#include "economy/wallet/IWalletManager.h"
#include "economy/welcomeback/WelcomeBackController.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "progression/navigation/NavigationController.h"
#include "progression/tutorial/TutorialController.h"
#include "scene/level/LevelController.h"
#include "scene/signals/ProjectSignals.h"
#include "scene/views/AssetViewHolder.h"
#include "screens/IScreenManager.h"
#include "screens/scenes/RootUICanvas.h"
#include "screens/scenes/SceneDirector.h"
#include "services/ads/InterstitialService.h"
#include "tests/game/GameFixture.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TempFolder.h"

namespace zorrel::game_test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The contracts of `container` that are among `wanted`, in binding order.
std::vector<std::type_index> BoundAmong(const di::Container& container,
                                        const std::vector<std::type_index>& wanted) {
  // The set only answers membership. Order and repeats come from the container, so a contract
  // bound twice appears twice and fails an exact match.
  const std::set<std::type_index> among(wanted.begin(), wanted.end());
  std::vector<std::type_index> bound;
  for (const std::type_index& type : container.BoundContracts()) {
    if (among.contains(type))
      bound.push_back(type);
  }
  return bound;
}

// Looks up the current context on each call, so Create or Boot must have run first.
di::Container& Project() {
  return di::ProjectContext::Current().container();
}

// Picks the context by the scene its object lives in, and throws when there is none, so a test
// stops with the scene's name instead of using a null container.
di::Container& SceneOf(const std::string& sceneName) {
  for (di::SceneContext* context : engine::FindObjectsOfType<di::SceneContext>(true)) {
    if (context->gameObject().scene().name() == sceneName)
      return context->container();
  }
  throw std::runtime_error("no scene context in " + sceneName);
}

// Splits start-up in two: Create makes the project context alone, and Boot goes on to the game
// scene. Tests of the project or the loading scene call only Create and so see the state before
// the game scene exists.
class GameScene : public GameFixture {
 protected:
  explicit GameScene(fs::path data = "assets") : GameFixture(std::move(data)) {}

  void Create() {
    // Set before the context is made, so the services created along with it already find a remote
    // configuration that answers.
    host().Get<sdk::SdkSettings>().remoteConfig.answers = true;
    di::ProjectContext::Create<boot::GameProjectInstaller>();
  }
  // Hides the base fixture's Boot to go through Create. A fatal failure inside RunStartUp only
  // leaves that function, hence the check before the scene's name is compared.
  void Boot() {
    Create();
    RunStartUp();
    if (HasFatalFailure())
      return;
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  }
  static boot::GameSceneDirector& Director() {
    return Project().Resolve<boot::GameSceneDirector>();
  }
  // Asked for anew on each call, because a switch of scenes replaces the game scene and a kept
  // pointer would outlive its page.
  static economy::UIGame* Hud() { return core::UIController::GetPage<economy::UIGame>(); }
  // 1 covers the screen and 0 means the overlay has gone.
  static float OverlayAlpha() { return boot::LoadingGraphics::Instance()->canvasGroup->alpha; }
  static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST_F(GameScene, TheProjectBindsTheGamesServicesInOrderAndMakesTheEagerOnesAtOnce) {
  // No scene is loaded in this test, so whatever it finds was bound or made by the project context
  // alone.
  Create();
  EXPECT_THAT(BoundAmong(Project(),
                         {typeid(boot::GameSceneDirector), typeid(screens::SceneDirector),
                          typeid(data::MasterDataManager), typeid(economy::IWalletManager),
                          typeid(services::InterstitialService), typeid(boot::RemoteConfigHandler),
                          typeid(boot::InternetConnectionServiceHandler), typeid(boot::Initialiser),
                          typeid(boot::GameSaveController)}),
              ElementsAre(std::type_index(typeid(boot::GameSceneDirector)),
                          std::type_index(typeid(screens::SceneDirector)),
                          std::type_index(typeid(data::MasterDataManager)),
                          std::type_index(typeid(economy::IWalletManager)),
                          std::type_index(typeid(services::InterstitialService)),
                          std::type_index(typeid(boot::RemoteConfigHandler)),
                          std::type_index(typeid(boot::InternetConnectionServiceHandler)),
                          std::type_index(typeid(boot::Initialiser)),
                          std::type_index(typeid(boot::GameSaveController))));
  // Made while the context started: the director names the first scene, the autosave has its
  // object.
  EXPECT_EQ(screens::SceneDirector::CurrentSceneName(), "Init");
  EXPECT_NE(engine::FindObjectOfType<boot::GameSaveController>(true), nullptr);
  // Both contracts must lead to one object. The cast turns the director's address into one of its
  // base, so that the two can be compared.
  EXPECT_EQ(&Project().Resolve<screens::SceneDirector>(),
            static_cast<screens::SceneDirector*>(&Director()));
  // The signals are declared on the project's bus before any scene exists, so they do not depend
  // on which scene is loaded.
  auto& bus = Project().Resolve<di::SignalBus>();
  EXPECT_TRUE(bus.IsDeclared<scene::RemoteConfigFetchedSucceededSignal>());
  EXPECT_TRUE(bus.IsDeclared<scene::TutorialProgressSignal>());
  EXPECT_TRUE(bus.IsDeclared<scene::CrafterUnlockedSignal>());
  EXPECT_TRUE(bus.IsDeclared<scene::HireWorkerSignal>());
  EXPECT_TRUE(bus.IsDeclared<scene::PlayerUpgradePurchasedSignal>());
  EXPECT_TRUE(bus.IsDeclared<scene::CrafterUpgradePurchasedSignal>());
  EXPECT_TRUE(bus.IsDeclared<scene::UnlockZoneSignal>());
  EXPECT_TRUE(bus.IsDeclared<scene::MoneyCollectedSignal>());
  EXPECT_TRUE(bus.IsDeclared<scene::StoreBuyPackageSignal>());
  EXPECT_TRUE(bus.IsDeclared<scene::QuestUpdateSignal>());
  EXPECT_TRUE(bus.IsDeclared<scene::FinishLoadBusinessValuationDataSignal>());
  EXPECT_TRUE(bus.IsDeclared<scene::FinishOnlineOrderSignal>());
}

TEST_F(GameScene, TheLoadingSceneBindsOnlyTheBaseAndHandsItsCanvasToTheScreens) {
  Create();
  engine::SceneManager::LoadScene(0);
  // One frame is enough for the load asked for above to make Init the active scene.
  Step();
  ASSERT_EQ(ActiveScene(), "Init");
  // The scene's own container lists no contracts; the canvas below is reached through the
  // project's screen manager instead.
  EXPECT_TRUE(SceneOf("Init").BoundContracts().empty());
  screens::RootUICanvas* canvas = Project().Resolve<screens::IScreenManager>().RootUICanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->gameObject().scene().name(), "Init");
}

TEST_F(GameScene, TheGameSceneBindsItsServicesInOrderAndStartsOnceTheRecordsAreIn) {
  Boot();
  // Serves both as the filter and as the expected order, so moving a row here changes what the
  // test demands of the installer.
  const std::vector<std::type_index> rows = {typeid(core::UIController),
                                             typeid(core::ParticlesController),
                                             typeid(core::FloatingTextController),
                                             typeid(progression::NavigationController),
                                             typeid(progression::TutorialController),
                                             typeid(scene::AssetViewHolder),
                                             typeid(boot::GameController),
                                             typeid(scene::LevelController),
                                             typeid(economy::InventoryManager),
                                             typeid(economy::WelcomeBackController)};
  EXPECT_THAT(BoundAmong(SceneOf("Game"), rows), ElementsAreArray(rows));
  // The game controller was made as the context started, and with it the level controller.
  ASSERT_NE(scene::LevelController::GetInstance(), nullptr);
  // The container and the static accessor must give the same controller, or callers of the two
  // would work on different levels.
  EXPECT_EQ(&SceneOf("Game").Resolve<scene::LevelController>(),
            scene::LevelController::GetInstance());
  EXPECT_TRUE(SceneOf("Game").Resolve<boot::GameController>().IsGameLoaded());
  EXPECT_EQ(&SceneOf("Game").Resolve<screens::SceneDirector>(),
            static_cast<screens::SceneDirector*>(&Director()))
      << "the scene's services get the game's director too";
  ASSERT_NE(Hud(), nullptr);
  EXPECT_TRUE(Hud()->IsPageDisplayed());
  EXPECT_TRUE(Hud()->Canvas()->enabled());
  // Start-up counts as finished while the overlay may still be fading, so the test gives it time
  // to go.
  StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f) << "the loading screen has gone";
}

TEST_F(GameScene, TheHudsJoystickSteersOnceTheGameIsShown) {
  Boot();
  // Waits out the loading overlay before touching the screen.
  StepSeconds(2.0f);
  core::Joystick* joystick = Hud()->Joystick();
  ASSERT_NE(joystick, nullptr);
  EXPECT_EQ(core::Control::CurrentControl(), joystick);
  auto& input = input::InputSystem::Current();
  // Presses at x 540 and drags by 200 and then 400 to the right, with a frame after each event so
  // that each one is handled on its own. The height stays at 700, so the stick's x ends near 1 and
  // its z at 0.
  input.Down({540, 700});
  Step();
  input.Move({740, 700});
  Step();
  input.Move({940, 700});
  Step();
  EXPECT_TRUE(joystick->IsJoysticTouched());
  EXPECT_GT(joystick->FormatInput().x, 0.9f);
  EXPECT_NEAR(joystick->FormatInput().z, 0.0f, 1e-4f);
  input.Up({940, 700});
  Step();
  EXPECT_FALSE(joystick->IsJoysticTouched());
}

TEST_F(GameScene, TheHudsFadePanelCoversAndUncoversTheScreen) {
  Boot();
  ui::Image* fade = Hud()->globalFadeImage.Get();
  ASSERT_NE(fade, nullptr);
  // The panel rests inactive, not merely transparent, and has to return to that state at the end
  // of the test.
  EXPECT_FALSE(fade->gameObject().activeSelf());
  bool covered = false;
  // The panel is switched on at once, but the callback waits for full cover: not yet called after
  // 0.3 s, called by 0.45 s. Work that must stay unseen therefore belongs in the callback, not
  // after the call.
  Hud()->ShowFadePanel([&covered] { covered = true; });
  EXPECT_TRUE(fade->gameObject().activeSelf());
  StepSeconds(0.3f);
  EXPECT_FALSE(covered);
  StepSeconds(0.15f);
  EXPECT_TRUE(covered);
  EXPECT_FLOAT_EQ(fade->color.a, 1.0f);
  Hud()->HideFadePanel();
  // By now the fade back has ended and the panel is switched off again, not just left at alpha 0.
  StepSeconds(0.45f);
  EXPECT_FLOAT_EQ(fade->color.a, 0.0f);
  EXPECT_FALSE(fade->gameObject().activeSelf());
}

TEST_F(GameScene, TheWorldMapThatIsNotThereLeavesTheOverlayUpAndSaysWhy) {
  Boot();
  StepSeconds(2.0f);
  // Capturing starts after the boot, so the exception looked for can only come from the switch to
  // the map.
  engine::LogCapture log;
  Director().LoadMapScene();
  StepSeconds(2.0f);
  EXPECT_EQ(ActiveScene(), "Game");
  EXPECT_TRUE(log.Contains(engine::LogType::Exception, "[GameSceneDirector] Loading scene Map"));
  // The failed switch leaves the game scene active behind a covered screen; the overlay is not
  // taken down again.
  EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f);
}

// The game's data with a small world-map scene of the test's own, made before the game's
// fixture and removed after it.
struct DataWithAMap {
  // The folder member is set up before the constructor's body runs, so the body can fill it
  // straight away.
  DataWithAMap();
  testing::TempFolder dir{"map-data"};
};

DataWithAMap::DataWithAMap() {
  const fs::path assets = testing::AssetsDir();
  // Links to the assets instead of copying them. Scenes is left out here because it has to be a
  // real folder: a file written through a link would land in the repository's own assets.
  for (const auto& entry : fs::directory_iterator(assets)) {
    if (entry.path().filename() != "Scenes")
      fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
  }
  fs::create_directories(dir / "Scenes");
  // The game's scenes are linked one by one, which leaves room for Map.json beside them.
  for (const auto& entry : fs::directory_iterator(assets / "Scenes"))
    fs::create_symlink(entry.path(), dir / "Scenes" / entry.path().filename());
  // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
  // before the game's fixture is built. The scene has no level controller and no view holder,
  // which the null checks in the map rely on.
  std::ofstream(dir / "Scenes" / "Map.json")
      << R"({ "name": "Map", "objects": [ { "name": "SceneContext", "components": [
             { "type": "SceneContext" }, { "type": "LoadingSceneInstaller" } ] },
             { "name": "World Map" } ] })";
}

// Bases are built in the order listed and destroyed in reverse. With GameScene first, dir.path()
// would be read before dir exists, and the folder would go while the game still uses it.
class GameAndMap : private DataWithAMap, public GameScene {
 protected:
  GameAndMap() : GameScene(dir.path()) {}
};

TEST_F(GameAndMap, ToTheMapAndBackMakesTheSceneServicesAfreshAndKeepsTheProjects) {
  Boot();
  StepSeconds(2.0f);
  // A Ref, not a plain pointer, because it is tested after its scene is destroyed and must then
  // read as empty.
  engine::Ref<di::SceneContext> firstGame = engine::FindObjectOfType<di::SceneContext>();
  auto* interstitials = &Project().Resolve<services::InterstitialService>();
  auto& wallet = Project().Resolve<economy::IWalletManager>();
  wallet.Add("Coin", 7);
  // Read after the 7 was added, so the comparison at the end shows that the project's wallet kept
  // its state and was not loaded afresh.
  const int coins = wallet.Get("Coin")->Value();

  Director().LoadMapScene();
  Director().LoadGameScene();  // a second tap during the switch
  // The screen is covered first and the scene changed later: at 0.6 s the overlay is opaque and
  // Game is still active. At 1.05 s the director already names Map, and the scene itself follows
  // within three frames.
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f);
  EXPECT_EQ(ActiveScene(), "Game");
  StepSeconds(0.45f);
  EXPECT_EQ(screens::SceneDirector::CurrentSceneName(), "Map");
  Step(3);
  EXPECT_EQ(ActiveScene(), "Map");
  EXPECT_FALSE(firstGame) << "the game scene and its services are gone";
  // The static accessors must be cleared with the game scene, or the map would be handed objects
  // that no longer exist.
  EXPECT_EQ(scene::LevelController::GetInstance(), nullptr);
  EXPECT_EQ(scene::AssetViewHolder::Current(), nullptr) << "no holder answers in the map";
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f);
  EXPECT_EQ(ActiveScene(), "Map") << "the second tap was ignored";

  Director().LoadGameScene();
  // Covers the fade of the overlay, and the three frames after it let the scene load and start.
  StepSeconds(1.1f);
  Step(3);
  ASSERT_EQ(ActiveScene(), "Game");
  // A fresh game scene: its own controllers, started again.
  di::Container& game = SceneOf("Game");
  EXPECT_NE(scene::LevelController::GetInstance(), nullptr);
  EXPECT_TRUE(game.Resolve<boot::GameController>().IsGameLoaded());
  EXPECT_TRUE(Hud()->IsPageDisplayed());
  // The shared views come from the new scene's holder.
  scene::AssetViewHolder* views = scene::AssetViewHolder::Current();
  ASSERT_NE(views, nullptr);
  // The static holder and the one bound in the new container must agree; a holder left from the
  // first visit would differ.
  EXPECT_EQ(&game.Resolve<scene::AssetViewHolder>(), views);
  EXPECT_EQ(views->gameObject().scene().name(), "Game");
  // The project's services are the same, with their state.
  EXPECT_EQ(&Project().Resolve<services::InterstitialService>(), interstitials);
  // Compares addresses, so a second wallet holding equal balances would still fail.
  EXPECT_EQ(&Project().Resolve<economy::IWalletManager>(), &wallet);
  EXPECT_EQ(wallet.Get("Coin")->Value(), coins);
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f);
}

class GameSaves : public GameScene {
 protected:
  // Counts the writes of the preference file, with the game time of each.
  void CountWrites() {
    // Only the Renamed step is counted, so one flush adds one entry whatever other steps it
    // reports. The hook is set after Boot, which keeps start-up's own writes out of the count.
    Project().Resolve<storage::PreferenceStore>().SetFlushHook([this](storage::FlushStep step) {
      if (step == storage::FlushStep::Renamed)
        writes.push_back(engine::Time::timeAsDouble());
    });
  }
  void StepTo(double time) {
    // Steps in frames of 0.1 s and stops within half a frame of the target, so small rounding
    // errors in the summed time do not add a frame. From 298.9 it takes one step to 299.0 and ends
    // there.
    while (engine::Time::timeAsDouble() + 0.05 < time)
      Step(1, 0.1f);
  }
  std::vector<double> writes;
};

TEST_F(GameSaves, LeftRunningThePreferenceFileIsWrittenEveryFiveMinutesOfGameTime) {
  Boot();
  CountWrites();
  // Ends one second before the first save is due; going on to 610 then passes 300 and 600 but not
  // 900, hence two writes.
  StepTo(299);
  EXPECT_TRUE(writes.empty());
  StepTo(610);
  ASSERT_EQ(writes.size(), 2u);
  // The times count from the start of the run, not from the end of Boot. The tolerance is one and
  // a half of the 0.1 s frames.
  EXPECT_NEAR(writes[0], 300.0, 0.15);
  EXPECT_NEAR(writes[1], 600.0, 0.15);
}

TEST_F(GameSaves, QuittingSavesEveryRecord) {
  Boot();
  // No frame is stepped after this, so the autosave has no chance to write the coins and the quit
  // must do it.
  Project().Resolve<economy::IWalletManager>().Add("Coin", 12);
  const std::vector<std::string> before = Project().Resolve<storage::PreferenceStore>().Keys();
  Restart();
  // A second store opened on the same path, so the checks see what reached the disk and not the
  // values the game held in memory.
  storage::PreferenceStore saved(TempDir() / "prefs.json");
  for (const char* key : {"LD-RemoteConfigData", "LD-SoundSetting", "LD-WalletData"})
    EXPECT_TRUE(saved.HasKey(key)) << key;
  // The first run's 50 coins and the 12 added make 62.
  EXPECT_NE(saved.GetString("LD-WalletData").find("62"), std::string::npos)
      << saved.GetString("LD-WalletData");
  // Keys that were there before quitting must still be there, so the save may add records but not
  // lose one.
  for (const std::string& key : before)
    EXPECT_TRUE(saved.HasKey(key)) << key;
}

}  // namespace
}  // namespace zorrel::game_test
