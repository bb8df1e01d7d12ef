/*
 * Wakes a boot::Initialiser with two recording modules and follows start-up from creation to the
 * finished loading screen. Waking it sets the display and creates the modules; starting them waits
 * until the remote-config gate opens, here by timeout because the remote service stays silent.
 * After that a master-data task is queued in GameLoading, which runs it and moves on to the Game
 * scene. The fixture owns the services and passes them in before the object wakes.
 */
#include "boot/startup/Initialiser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boot/startup/GameLoading.h"
#include "boot/startup/MasterDataLoadingTask.h"
#include "boot/startup/RemoteConfigHandler.h"
#include "core/logging/LogService.h"
#include "core/records/MasterDataReadySignal.h"
#include "core/template/audio/AudioController.h"
#include "data/blueprint/BlueprintConfig.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/master/MasterDataManager.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/sdk/ProgressionAnalyticsService.h"
#include "platform/sdk/RemoteConfigService.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/sdk/SocialService.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/HostFixture.h"
#include "tests/support/MasterDataFixture.h"

namespace zorrel::core::testing {
namespace {

using ::testing::ElementsAre;

// A module that writes down when each of its two calls came.
class RecordingModule final : public InitModule {
 public:
  // The journal is kept by reference, so the modules of a test write to one list and their order
  // against each other shows. It has to outlive them.
  RecordingModule(std::string name, std::vector<std::string>& journal) : journal_(journal) {
    moduleName = std::move(name);
  }
  void CreateComponent(IInitialiser&) override { journal_.push_back("create " + moduleName); }
  void StartInit(IInitialiser&) override { journal_.push_back("start " + moduleName); }

 private:
  std::vector<std::string>& journal_;
};

using zorrel::testing::NoBlueprints;

class StartUp : public zorrel::testing::HostFixture {
 protected:
  StartUp() : HostFixture({.dataPath = zorrel::testing::SourceDir() / "tests/boot/startup/data"}) {
    bus.DeclareSignal<core::MasterDataReadySignal>();
    engine::SceneManager::LoadScene("Init");
    gate.Initialize();
    finished = boot::GameLoading::OnLoadingFinished().Subscribe([this] { ++finishes; });
  }
  boot::Initialiser& MakeInitialiser() {
    engine::GameObject& object = Make("Initialiser");
    // The object sleeps while its fields, modules and services are set. SetActive(true) at the end
    // lets creation run with all of them in place; waking it earlier would run creation without
    // them.
    object.SetActive(false);
    auto& initialiser = object.AddComponent<boot::Initialiser>();
    // One second of waiting for the silent remote service; the steps of 0.9 and 0.2 seconds in the
    // gate test are measured against it.
    initialiser.FetchRemoteConfigTimeout = 1.0f;
    initialiser.screenSettings = {
        .setFrameRateAutomatically = false,
        .defaultFrameRate = boot::ScreenSettings::AllowedFrameRates::Rate30};
    initialiser.initSettings = std::make_shared<ProjectInitSettings>();
    for (const char* name : {"Tween", "Prefs Settings"})
      initialiser.initSettings->initModules.push_back(
          std::make_shared<RecordingModule>(name, journal));
    initialiser.Construct(master, gate);
    object.SetActive(true);
    return initialiser;
  }

  // The remote service never answers unless a test makes it (set before the gate first uses it).
  bool silentRemote = (host().Get<sdk::SdkSettings>().remoteConfig.answers = false, true);
  // The order of these members matters: they are constructed from top to bottom, and the services
  // are built from ones above them, such as records from logService and prefs. Destruction runs in
  // reverse, so those go first.
  LogService logService;
  storage::PreferenceStore prefs{TempDir() / "prefs.json"};
  data::PreferenceLocalDataServices records{logService, prefs};
  di::SignalBus bus;
  NoBlueprints blueprintReaders;
  data::MasterDataManager master{bus, records, blueprintReaders};
  data::BlueprintConfig blueprints;
  boot::RemoteConfigHandler gate{records, sdk::RemoteConfigService::Of(host()), blueprints};
  std::vector<std::string> journal;
  int finishes = 0;
  Subscription finished;
};

TEST_F(StartUp, CreationSetsUpTheDisplayTheModulesAndTheServices) {
  MakeInitialiser();
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);
  // The start entries are missing because the gate is still shut; creation does not wait for it.
  EXPECT_THAT(journal, ElementsAre("create Tween", "create Prefs Settings"));
  EXPECT_TRUE(boot::Initialiser::IsSetup());
  Step(2);
  EXPECT_EQ(sdk::SocialService::Of(host()).ActivateAppCount(), 1);
  const auto& progression = sdk::ProgressionAnalyticsService::Of(host()).ProgressionEvents();
  ASSERT_EQ(progression.size(), 1u);
  EXPECT_EQ(progression[0].progression01, "GameStart");
}

TEST_F(StartUp, FirstStartWaitsForTheGateThenLoadsTheGameOnce) {
  MakeInitialiser();
  // This is short of the one-second timeout; the 0.2 added below makes 1.1 and passes it.
  StepSeconds(0.9f);
  EXPECT_FALSE(boot::Initialiser::IsStartInitialized());
  EXPECT_THAT(journal, ElementsAre("create Tween", "create Prefs Settings"));
  EXPECT_EQ(AudioController::AudioListener(), nullptr);
  StepSeconds(0.2f);
  ASSERT_TRUE(boot::Initialiser::IsStartInitialized());
  EXPECT_NE(AudioController::AudioListener(), nullptr);
  // Both modules are created before either is started, each time in list order.
  EXPECT_THAT(journal, ElementsAre("create Tween", "create Prefs Settings", "start Tween",
                                   "start Prefs Settings"));
  ASSERT_EQ(boot::GameLoading::LoadingTasks().size(), 1u);
  EXPECT_NE(dynamic_cast<boot::MasterDataLoadingTask*>(boot::GameLoading::LoadingTasks()[0].get()),
            nullptr);
  Step(2);
  EXPECT_TRUE(master.IsReady().IsDone()) << "the saved records load in the first task";

  // A late answer opens the gate a second time: start-up does not run again.
  sdk::RemoteConfigService::Of(host()).OnConfigUpdated.Invoke();
  // A second run would have queued another task and made this two.
  EXPECT_EQ(boot::GameLoading::LoadingTasks().size(), 1u);

  boot::GameLoading::MarkAsReadyToHide();
  // Three seconds exceed the loading screen's two-second minimum, so the finish is due by now, and
  // exactly once.
  StepSeconds(3.0f);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  ASSERT_NE(boot::Initialiser::InitialiserGameObject(), nullptr) << "kept across the scene load";
}

}  // namespace
}  // namespace zorrel::core::testing
