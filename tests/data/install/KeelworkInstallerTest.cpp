/*
 * Starts the whole project context through KeelworkInstaller on a test host and checks what the
 * container then holds. The fixture gives each test its own preference folder and reports the
 * network as unreachable before Start creates the context. One test resolves the services and
 * compares addresses to prove that they are shared; the other steps frames until the packaged
 * tables are loaded.
 */
#include "data/install/KeelworkInstaller.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/ApplicationSignals.h"
#include "core/assets/IGameAssets.h"
#include "core/logging/ILogService.h"
#include "core/pools/ObjectPoolManager.h"
#include "data/blueprint/BlueprintConfig.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/blueprint/BlueprintSignals.h"
#include "data/cloud/BlueprintDownloader.h"
#include "data/cloud/FetchBlueprintInfo.h"
#include "data/cloud/PreProcessBlueprintMobile.h"
#include "data/config/ZorrelConfig.h"
#include "data/install/FrameRateCounter.h"
#include "data/master/MasterDataReadySignal.h"
#include "data/records/IHandleLocalDataServices.h"
#include "data/records/MinimizeAppService.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/net/NetSettings.h"
#include "tests/data/blueprint/SourceTables.h"
#include "tests/support/HostFixture.h"

namespace zorrel::data {
namespace {

namespace fs = std::filesystem;

// The running test's name is part of the path, so two tests never share a folder.
// current_test_info is null outside a running test, so this may be called only while one is being
// built, run or torn down.
fs::path TempFolder() {
  return fs::temp_directory_path() /
         ("zorrel-keelwork-" +
          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
}

class KeelworkInstallerTest : public testing::HostFixture {
 protected:
  // The comma expression removes leftovers of an earlier run before HostFixture is constructed,
  // then yields the file path. Clearing the folder in the constructor body would be too late, as
  // the base would already have been given the file.
  KeelworkInstallerTest()
      : HostFixture(
            {.preferencesFile = (fs::remove_all(TempFolder()), TempFolder() / "prefs.json")}) {
    // Nothing in these tests may leave the machine.
    host().Get<net::NetSettings>().reachability = net::NetworkReachability::NotReachable;
  }
  ~KeelworkInstallerTest() override { fs::remove_all(TempFolder()); }

  // Called from the test body rather than the constructor, so a test can look at the scene or
  // begin capturing the log before the context exists.
  di::Container& Start() { return di::ProjectContext::Create<KeelworkInstaller>().container(); }
};

TEST_F(KeelworkInstallerTest, EveryFrameworkServiceResolvesAndTheEagerOnesExistAtStart) {
  EXPECT_EQ(engine::FindObjectOfType<MinimizeAppService>(true), nullptr);
  di::Container& c = Start();
  // Made while the context started, before anyone asked for them.
  auto* saver = engine::FindObjectOfType<MinimizeAppService>(true);
  // Fatal on failure, because the pointer is dereferenced further down.
  ASSERT_NE(saver, nullptr);
  auto* counter = engine::FindObjectOfType<FrameRateCounter>(true);
  ASSERT_NE(counter, nullptr);

  auto& bus = c.Resolve<di::SignalBus>();
  auto& config = c.Resolve<ZorrelConfig>();
  EXPECT_EQ(config.GameName(), "Zorrel");
  // Comparing addresses rather than values proves that a second resolve gives the same instance.
  EXPECT_EQ(&c.Resolve<ZorrelConfig>(), &config);
  c.Resolve<core::ILogService>();
  c.Resolve<core::IGameAssets>();
  // The pools are made at start and reachable statically from then on.
  EXPECT_EQ(core::ObjectPoolManager::Instance(), &c.Resolve<core::ObjectPoolManager>());
  // The blueprint settings are the game configuration's own sub-record, enabled for this run.
  auto& blueprints = c.Resolve<BlueprintConfig>();
  EXPECT_EQ(&blueprints, config.GetGameConfig<BlueprintConfig>());
  EXPECT_EQ(blueprints.persistentDataPath, TempFolder().string());
  c.Resolve<PreProcessBlueprintMobile>();
  c.Resolve<FetchBlueprintInfo>();
  EXPECT_NE(c.Resolve<BlueprintDownloader>().logService, nullptr);
  c.Resolve<BlueprintReaderManager>();
  std::vector<BlueprintSourceType> sources;
  for (IBlueprintLoader* loader : c.ResolveAll<IBlueprintLoader>())
    sources.push_back(loader->BlueprintSource());
  // The order in which the loaders come out is not under test. After sorting, the expected list
  // has to follow the order of the enumerators' values.
  std::sort(sources.begin(), sources.end());
  EXPECT_EQ(sources, (std::vector{BlueprintSourceType::Resource, BlueprintSourceType::Addressable,
                                  BlueprintSourceType::Cloud}));
  // Tables are shared: what a service injects is what the manager fills.
  EXPECT_EQ(&c.Resolve<SampleLevelTable>(), &c.Resolve<SampleLevelTable>());
  // The component found in the scene must be the one the container hands out; a second saver would
  // have another address.
  EXPECT_EQ(&c.Resolve<MinimizeAppService>(), saver);
  EXPECT_EQ(saver->handleLocalDataServices, &c.Resolve<IHandleLocalDataServices>());
  EXPECT_EQ(&c.Resolve<IHandleLocalDataServices>(), &c.Resolve<IHandleLocalDataServices>());
  EXPECT_EQ(&c.Resolve<FrameRateCounter>(), counter);
  for (bool declared :
       {bus.IsDeclared<MasterDataReadySignal>(), bus.IsDeclared<core::ApplicationPauseSignal>(),
        bus.IsDeclared<core::UpdateTimeAfterFocusSignal>(),
        bus.IsDeclared<LoadBlueprintDataSucceedSignal>(),
        bus.IsDeclared<LoadBlueprintDataProgressSignal>(),
        bus.IsDeclared<ReadBlueprintProgressSignal>()}) {
    EXPECT_TRUE(declared);
  }

  // The counter hides itself when it starts; the saver lives on.
  Step();
  EXPECT_FALSE(counter->gameObject().activeSelf());
  EXPECT_TRUE(saver->gameObject().activeSelf());
}

TEST_F(KeelworkInstallerTest, ThePackagedSettingsLoadThePackagedTables) {
  // Captures from before the start, so messages logged while the context is made are included.
  engine::LogCapture log;
  di::Container& c = Start();
  auto task = c.Resolve<BlueprintReaderManager>().LoadBlueprint();
  // Loading needs frames to advance. The bound of 600 turns a load that never ends into a failed
  // assertion below instead of a hang.
  for (int frame = 0; frame < 600 && !task.IsDone(); ++frame)
    Step();
  ASSERT_TRUE(task.IsDone());
  // Rethrows a failure of the load, so an error shows here and not as a missing table row.
  task.GetResult();
  EXPECT_EQ(c.Resolve<SampleLevelTable>().GetDataById(2).SceneName, "Burrow");
  EXPECT_EQ(c.Resolve<SampleItemTable>().GetDataById("Carrot").Price, 2);
  // The cloud table finds no network and no packaged copy: reported, and the start goes on.
  EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                           "[BlueprintReader] Failed to load blueprints from Offers"));
}

}  // namespace
}  // namespace zorrel::data
