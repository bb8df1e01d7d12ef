// The first level as the booted game builds it: the saved tree of a first run, the level scene
// loaded next to Game, the camera rig's opening shot, and a second run that loads its level
// from the saved tree; a saved tree that cannot be read is left as it is.
#include <gtest/gtest.h>

#include <string>

#include "boot/installers/GameProjectInstaller.h"
#include "boot/startup/GameLoading.h"
#include "boot/startup/LoadingGraphics.h"
#include "data/records/IHandleLocalDataServices.h"
#include "platform/di/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/VirtualCamera.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/serial/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Graphic.h"
#include "scene/camera/CameraController.h"
#include "scene/level/LevelController.h"
#include "tests/game/GameFixture.h"

namespace zorrel::game_test {
namespace {

constexpr std::string_view kProgression = "LD-LevelProgressionData";

class FirstLevel : public GameFixture {
 protected:
  void Boot() {
    host().Get<sdk::SdkSettings>().remoteConfig.answers = true;
    di::ProjectContext::Create<boot::GameProjectInstaller>();
    RunStartUp();
    if (HasFatalFailure())
      return;
    StepSeconds(1);
  }
  storage::PreferenceStore& Store() {
    return di::ProjectContext::Current().container().Resolve<storage::PreferenceStore>();
  }
  // Writes the preference file as a run before this one left it.
  void Seed(std::string_view key, std::string text) {
    storage::PreferenceStore store(host().preferencesFile());
    store.SetString(key, std::move(text));
    store.Flush();
  }
  // The saved tree as the preference file holds it between runs.
  std::string Saved() {
    return storage::PreferenceStore(host().preferencesFile()).GetString(kProgression);
  }
  // The text the store set aside when it could not read the saved tree; empty when none.
  std::string SetAside() {
    storage::PreferenceStore store(host().preferencesFile());
    const std::string prefix = std::string(kProgression) + ".unreadable-";
    for (const std::string& key : store.Keys()) {
      if (key.rfind(prefix, 0) == 0)
        return store.GetString(key);
    }
    return {};
  }
  static bool Loaded(std::string_view scene) {
    return engine::SceneManager::GetSceneByName(scene).isLoaded();
  }
};

TEST_F(FirstLevel, AFirstBootSavesLevelZerosTreeAndShowsMeadowFromTheStartShot) {
  Boot();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  EXPECT_TRUE(Loaded("Meadow"));
  EXPECT_FALSE(Loaded("Burrow"));
  // The player spawned in zone 0, whose shot took over from the start shot.
  scene::VirtualCameraCase* active = scene::CameraController::ActiveVirtualCamera();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->CameraType(), scene::CameraType::Zone);
  scene::VirtualCameraCase* start = scene::CameraController::GetCamera(scene::CameraType::Start);
  ASSERT_NE(start, nullptr);
  render::VirtualCamera* shot = start->VirtualCamera();
  ASSERT_NE(shot, nullptr);
  EXPECT_FLOAT_EQ(shot->fieldOfView, 45);
  EXPECT_EQ(shot->followOffset, glm::vec3(0, 24, -18));
  EXPECT_EQ(scene::CameraController::GetCamera(scene::CameraType::Main)->VirtualCamera()->priority,
            0);

  Restart();  // quitting saves every record
  const serial::Json saved = serial::ParseJson(Saved());
  EXPECT_EQ(saved["CurrentLevelId"], 0);
  ASSERT_EQ(saved["UnlockedLevels"].size(), 1u);
  const serial::Json& level = saved["UnlockedLevels"][0];
  EXPECT_EQ(level["Id"], 0);
  EXPECT_EQ(level["State"]["Value"], 3);
  ASSERT_EQ(level["Zones"].size(), 2u);
  EXPECT_EQ(level["Zones"][0]["State"]["Value"], 3);
  EXPECT_EQ(level["Zones"][1]["State"]["Value"], 0);
}

TEST_F(FirstLevel, ASecondBootLoadsMeadowFromTheSavedTree) {
  Boot();
  Restart();
  // The player had bought the second zone in the run before.
  serial::Json saved = serial::ParseJson(Saved());
  saved["UnlockedLevels"][0]["Zones"][1]["State"]["Value"] = 3;
  saved["UnlockedLevels"][0]["Zones"][1]["PlacedCurrencyAmount"] = 40;
  Seed(kProgression, saved.dump());
  Boot();
  EXPECT_TRUE(Loaded("Meadow"));
  scene::LevelController* levels = scene::LevelController::GetInstance();
  ASSERT_NE(levels, nullptr);
  ASSERT_NE(levels->CurrentLevelData(), nullptr);
  const scene::ZoneData& bought = levels->CurrentLevelData()->Zones.at(1);
  EXPECT_EQ(bought.State.Value(), scene::PoiState::Opened);
  EXPECT_EQ(bought.PlacedCurrencyAmount, 40);
  EXPECT_NE(bought.ZoneRecord, nullptr);
  EXPECT_EQ(levels->GetLevelDefaultCurrencyId(), "Coin");
}

// The store sets an unreadable tree aside under a key of its own and hands over a fresh one:
// the game starts at level 0 and the old text is kept, untouched by saves and quitting.
TEST_F(FirstLevel, AnUnreadableSavedTreeIsKeptAsideUnchangedAndTheGameStartsAfresh) {
  const std::string truncated = R"({"CurrentLevelId":0,"UnlockedLevels":[{"Id":0,"Zo)";
  const std::string badState =
      R"({"CurrentLevelId":1,"UnlockedLevels":[{"Id":1,"State":{"Value":9,"HasValue":true},)"
      R"("Zones":[]}],"UnlockedUI":{}})";
  for (const std::string& text : {truncated, badState}) {
    SCOPED_TRACE(text);
    Seed(kProgression, text);
    Boot();  // the loading screen still goes
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
    EXPECT_TRUE(Loaded("Meadow"));
    EXPECT_FALSE(Loaded("Burrow"));
    boot::LoadingGraphics* screen = boot::LoadingGraphics::Instance();
    ASSERT_NE(screen, nullptr);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(screen->canvasGroup->alpha, 0.0f);
    auto saving = di::ProjectContext::Current()
                      .container()
                      .Resolve<data::IHandleLocalDataServices>()
                      .SaveAll();
    saving.Forget();
    StepSeconds(1);
    EXPECT_EQ(SetAside(), text);
    Restart();
    EXPECT_EQ(SetAside(), text);
    const serial::Json fresh = serial::ParseJson(Saved());
    EXPECT_EQ(fresh["UnlockedLevels"][0]["Id"], 0);
    storage::PreferenceStore store(host().preferencesFile());
    store.DeleteAll();
    store.Flush();
  }
}

}  // namespace
}  // namespace zorrel::game_test
