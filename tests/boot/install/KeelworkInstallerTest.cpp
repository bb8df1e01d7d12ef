#include "boot/install/KeelworkInstaller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <typeindex>
#include <vector>

#include "core/app/ApplicationSignals.h"
#include "core/assets/IGameAssets.h"
#include "core/images/LoadImageHelper.h"
#include "core/localization/LocalizationService.h"
#include "core/logging/ILogService.h"
#include "core/pools/ObjectPoolManager.h"
#include "core/records/MasterDataReadySignal.h"
#include "core/sound/AudioManager.h"
#include "core/sound/SoundSetting.h"
#include "data/blueprint/BlueprintConfig.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/blueprint/BlueprintSignals.h"
#include "data/cloud/BlueprintDownloader.h"
#include "data/cloud/FetchBlueprintInfo.h"
#include "data/cloud/PreProcessBlueprintMobile.h"
#include "data/config/ZorrelConfig.h"
#include "data/install/FrameRateCounter.h"
#include "data/records/IHandleLocalDataServices.h"
#include "data/records/MinimizeAppService.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/net/NetSettings.h"
#include "platform/sdk/LocalizationTable.h"
#include "platform/serial/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "screens/IScreenManager.h"
#include "tests/data/blueprint/SourceTables.h"
#include "tests/support/HostFixture.h"

namespace zorrel::data {
namespace {

namespace fs = std::filesystem;

class KeelworkInstallerTest : public testing::HostFixture {
 protected:
  KeelworkInstallerTest() {
    // Nothing in these tests may leave the machine.
    host().Get<net::NetSettings>().reachability = net::NetworkReachability::NotReachable;
  }

  di::Container& Start() {
    return di::ProjectContext::Create<boot::KeelworkInstaller>().container();
  }

  // The run's preference file: the fixture's own, in this test's folder.
  fs::path PreferencesFile() const { return TempDir() / "prefs.json"; }
  // What an earlier run left in the player's preference file.
  void StoreBeforeStart(std::string_view key, std::string text) const {
    storage::PreferenceStore store(PreferencesFile());
    store.SetString(key, std::move(text));
    store.Flush();
  }
  std::string StoredOnDisk(std::string_view key) const {
    return storage::PreferenceStore(PreferencesFile()).GetString(key);
  }
  static void SaveAll(di::Container& c) {
    auto save = c.Resolve<IHandleLocalDataServices>().SaveAll();
    ASSERT_TRUE(save.IsDone());
    save.GetResult();
  }
};

TEST_F(KeelworkInstallerTest, EveryFrameworkServiceResolvesAndTheEagerOnesExistAtStart) {
  EXPECT_EQ(engine::FindObjectOfType<MinimizeAppService>(true), nullptr);
  EXPECT_EQ(core::AudioManager::Instance(), nullptr);
  EXPECT_EQ(core::LocalizationService::Instance(), nullptr);
  di::Container& c = Start();
  // Made while the context started, before anyone asked for them.
  auto* saver = engine::FindObjectOfType<MinimizeAppService>(true);
  ASSERT_NE(saver, nullptr);
  auto* counter = engine::FindObjectOfType<FrameRateCounter>(true);
  ASSERT_NE(counter, nullptr);
  core::AudioManager* sound = core::AudioManager::Instance();
  ASSERT_NE(sound, nullptr);
  core::LocalizationService* languages = core::LocalizationService::Instance();
  ASSERT_NE(languages, nullptr);
  auto* setter = engine::FindObjectOfType<sdk::LanguageSetter>(true);
  ASSERT_NE(setter, nullptr);
  // Each on an object of its own.
  EXPECT_EQ(setter->gameObject().GetComponent<MinimizeAppService>(), nullptr);
  EXPECT_EQ(setter->gameObject().GetComponent<FrameRateCounter>(), nullptr);
  EXPECT_NE(&setter->gameObject(), &saver->gameObject());

  // The sound service answers under its interface and itself, with the loaded settings.
  EXPECT_EQ(&c.Resolve<core::AudioManager>(), sound);
  EXPECT_EQ(&c.Resolve<core::IAudioManager>(), sound);
  EXPECT_EQ(&c.Resolve<sdk::LanguageSetter>(), setter);
  EXPECT_EQ(&c.Resolve<core::LocalizationService>(), languages);
  EXPECT_EQ(languages->CurrentLanguage(), "English");
  core::LoadImageHelper& images = c.Resolve<core::LoadImageHelper>();
  EXPECT_EQ(&c.Resolve<core::LoadImageHelper>(), &images);

  auto& bus = c.Resolve<di::SignalBus>();
  auto& config = c.Resolve<ZorrelConfig>();
  EXPECT_EQ(config.GameName(), "Zorrel");
  EXPECT_EQ(&c.Resolve<ZorrelConfig>(), &config);
  c.Resolve<core::ILogService>();
  c.Resolve<core::IGameAssets>();
  // The pools are made at start and reachable statically from then on.
  EXPECT_EQ(core::ObjectPoolManager::Instance(), &c.Resolve<core::ObjectPoolManager>());
  // The blueprint settings are the game configuration's own sub-record, enabled for this run.
  auto& blueprints = c.Resolve<BlueprintConfig>();
  EXPECT_EQ(&blueprints, config.GetGameConfig<BlueprintConfig>());
  EXPECT_EQ(blueprints.persistentDataPath, TempDir().string());
  c.Resolve<PreProcessBlueprintMobile>();
  c.Resolve<FetchBlueprintInfo>();
  EXPECT_NE(c.Resolve<BlueprintDownloader>().logService, nullptr);
  c.Resolve<BlueprintReaderManager>();
  std::vector<BlueprintSourceType> sources;
  for (IBlueprintLoader* loader : c.ResolveAll<IBlueprintLoader>())
    sources.push_back(loader->BlueprintSource());
  std::sort(sources.begin(), sources.end());
  EXPECT_EQ(sources, (std::vector{BlueprintSourceType::Resource, BlueprintSourceType::Addressable,
                                  BlueprintSourceType::Cloud}));
  // Tables are shared: what a service injects is what the manager fills.
  EXPECT_EQ(&c.Resolve<SampleLevelTable>(), &c.Resolve<SampleLevelTable>());
  EXPECT_EQ(&c.Resolve<MinimizeAppService>(), saver);
  EXPECT_EQ(saver->handleLocalDataServices, &c.Resolve<IHandleLocalDataServices>());
  EXPECT_EQ(&c.Resolve<IHandleLocalDataServices>(), &c.Resolve<IHandleLocalDataServices>());
  EXPECT_EQ(&c.Resolve<FrameRateCounter>(), counter);
  for (bool declared : {bus.IsDeclared<core::MasterDataReadySignal>(),
                        bus.IsDeclared<core::ApplicationPauseSignal>(),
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

TEST_F(KeelworkInstallerTest, ServicesAreBoundInTheFrameworkOrderWithTheSoundSettingsLast) {
  const std::vector<std::type_index> bound = Start().BoundContracts();
  const std::vector<std::type_index> order = {
      typeid(di::SignalBus),
      typeid(ZorrelConfig),
      typeid(core::IGameAssets),
      typeid(core::ObjectPoolManager),
      typeid(core::AudioManager),
      typeid(core::IAudioManager),
      typeid(sdk::LanguageSetter),
      typeid(core::LocalizationService),
      typeid(core::ILogService),
      typeid(PreProcessBlueprintMobile),  // the first of the blueprint services
      typeid(BlueprintReaderManager),
      typeid(MinimizeAppService),
      typeid(storage::PreferenceStore),
      typeid(IHandleLocalDataServices),
      typeid(FrameRateCounter),
      typeid(core::LoadImageHelper),
      typeid(screens::IScreenManager),  // the screen flow's
      typeid(core::SoundSetting),
  };
  auto at = bound.begin();
  for (std::type_index type : order) {
    auto found = std::find(at, bound.end(), type);
    ASSERT_NE(found, bound.end()) << type.name() << " is missing or out of order";
    at = found + 1;
  }
  EXPECT_EQ(bound.back(), typeid(core::SoundSetting));
}

TEST_F(KeelworkInstallerTest, TheBoundSoundSettingsAreTheStoresOwnAndSaveWithEverythingElse) {
  StoreBeforeStart("LD-SoundSetting", R"({"MuteMusic":{"Value":true,"HasValue":true},)"
                                      R"("MusicValue":{"Value":0.5,"HasValue":true},)"
                                      R"("SoundValue":{"Value":0.75,"HasValue":true}})");
  di::Container& c = Start();
  auto& store = c.Resolve<IHandleLocalDataServices>();
  EXPECT_EQ(&c.Resolve<IHandleLocalDataServices>(), &store);

  auto& setting = c.Resolve<core::SoundSetting>();
  EXPECT_EQ(setting.MusicValue.Value(), 0.5f);
  EXPECT_TRUE(setting.MuteMusic.Value());
  auto cached = store.Load<core::SoundSetting>();
  ASSERT_TRUE(cached.IsDone());
  EXPECT_EQ(cached.GetResult().get(), &setting);

  setting.MusicValue.SetValue(0.25f);
  SaveAll(c);
  const serial::Json saved = serial::ParseJson(StoredOnDisk("LD-SoundSetting"));
  EXPECT_EQ(saved.at("MusicValue").at("Value").get<float>(), 0.25f);
  EXPECT_EQ(saved.at("SoundValue").at("Value").get<float>(), 0.75f);
}

TEST_F(KeelworkInstallerTest, UnreadableSoundSettingsAreKeptAsideAndTheNewOnesSave) {
  StoreBeforeStart("LD-SoundSetting", "{\"MusicValue\":");
  engine::LogCapture log;
  di::Container& c = Start();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Failed to load data LD-SoundSetting"));
  // The game still starts, its sound service on default settings.
  ASSERT_NE(core::AudioManager::Instance(), nullptr);
  auto& setting = c.Resolve<core::SoundSetting>();
  EXPECT_EQ(setting.MusicValue.Value(), 1.0f);
  setting.MusicValue.SetValue(0.25f);
  SaveAll(c);
  // The player's new choice is saved, and the old text is kept beside it.
  EXPECT_EQ(
      serial::ParseJson(StoredOnDisk("LD-SoundSetting")).at("MusicValue").at("Value").get<float>(),
      0.25f);
  EXPECT_EQ(StoredOnDisk("LD-SoundSetting.unreadable-20260101T000000Z-1"), "{\"MusicValue\":");
}

TEST_F(KeelworkInstallerTest, APreferenceFileThatCannotBeOpenedStopsTheStartWithItsOwnReason) {
  fs::create_directory(PreferencesFile());
  engine::LogCapture log;
  try {
    Start();
    ADD_FAILURE() << "the services started on a folder for a preference file";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("is a folder, not a regular file"), std::string::npos)
        << error.what();
  }
  EXPECT_FALSE(log.Contains("[KeelworkInstaller]"));
}

TEST_F(KeelworkInstallerTest, ThePackagedSettingsLoadThePackagedTables) {
  engine::LogCapture log;
  di::Container& c = Start();
  auto task = c.Resolve<BlueprintReaderManager>().LoadBlueprint();
  for (int frame = 0; frame < 600 && !task.IsDone(); ++frame)
    Step();
  ASSERT_TRUE(task.IsDone());
  task.GetResult();
  // The packaged level table is read, and holds its header only: the sample's levels come
  // with their scenes.
  EXPECT_EQ(c.Resolve<SampleLevelTable>().Count(), 0u);
  // The cloud table finds no network and no packaged copy, nor does the test table that names
  // an "Items" file the sample does not have: reported, and the start goes on.
  EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                           "[BlueprintReader] Failed to load blueprints from Items,Offers"));
}

}  // namespace
}  // namespace zorrel::data
