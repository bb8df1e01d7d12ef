/*
 * Checks how ZorrelConfig finds a sub-record by its class. The tests fill gameConfigs by hand or
 * from a JSON resource, and RefreshData then builds the lookup that HasGameConfig and
 * GetGameConfig answer from. Two small reflected classes, one derived from the other, show that a
 * lookup matches the exact class. The other cases cover an empty entry, a repeated class and the
 * packaged resource.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/config/ZorrelConfig.h"
#include "platform/engine/Debug.h"
#include "tests/support/TempFolder.h"

namespace zorrel::data {

// Carries one plain field, so a test can tell which of two entries of the same class was kept.
class SpawnSettings : public IGameConfig {
 public:
  int Count = 0;
};
ZORREL_REFLECT_CLASS(SpawnSettings, (reflect::Interfaces<IGameConfig>), Count)

class BossSpawnSettings final : public SpawnSettings {};
ZORREL_REFLECT_CLASS(BossSpawnSettings, (reflect::Base<SpawnSettings>))

namespace {

TEST(ZorrelConfig, WithNoSubRecordsThereIsNoMapAndEveryLookupLogs) {
  engine::LogCapture log;
  ZorrelConfig config;
  config.RefreshData();
  EXPECT_FALSE(config.HasGameConfig<SpawnSettings>());
  EXPECT_EQ(config.GetGameConfig<SpawnSettings>(), nullptr);
  EXPECT_TRUE(
      log.Contains(engine::LogType::Log, "Don't find any game config with type = SpawnSettings"));
}

TEST(ZorrelConfig, LookupIsByExactClass) {
  ZorrelConfig config;
  config.gameConfigs.push_back(std::make_shared<BossSpawnSettings>());
  // The lookup is built from the entries present at this call, so the push has to come first.
  config.RefreshData();
  EXPECT_NE(config.GetGameConfig<BossSpawnSettings>(), nullptr);
  EXPECT_EQ(config.GetGameConfig<SpawnSettings>(), nullptr);
}

TEST(ZorrelConfig, AnEmptyEntryHasNoClassToBeFoundUnderAndStopsNothing) {
  ZorrelConfig config;
  config.gameConfigs = {nullptr, std::make_shared<SpawnSettings>()};
  EXPECT_NO_THROW(config.RefreshData());
  EXPECT_TRUE(config.HasGameConfig<SpawnSettings>());
  EXPECT_FALSE(config.HasGameConfig<BossSpawnSettings>());
}

TEST(ZorrelConfig, TwoSubRecordsOfOneClassStopTheRebuild) {
  ZorrelConfig config;
  config.gameConfigs = {std::make_shared<SpawnSettings>(), std::make_shared<SpawnSettings>()};
  // Called directly, RefreshData lets the duplicate out as an exception; LoadFromResources, tested
  // below, logs it instead.
  EXPECT_THROW(config.RefreshData(), std::logic_error);
  EXPECT_TRUE(config.HasGameConfig<SpawnSettings>());  // the one added before the second stays
}

TEST(ZorrelConfig, AResourceWithARepeatedClassStaysUsable) {
  const testing::TempFolder root("config");
  std::filesystem::create_directories(root / "GameConfigs");
  std::ofstream(root / "GameConfigs/ZorrelConfig.json") << R"({"gameName":"Zorrel","gameConfigs":[
      {"$type":"zorrel.data.BossSpawnSettings, zorrel.data"},
      {"$type":"zorrel.data.SpawnSettings, zorrel.data","Count":4},
      {"$type":"zorrel.data.SpawnSettings, zorrel.data","Count":9}]})";
  engine::LogCapture log;
  std::shared_ptr<ZorrelConfig> config;
  ASSERT_NO_THROW(config = ZorrelConfig::LoadFromResources(root.path()));
  EXPECT_EQ(config->GameName(), "Zorrel");
  ASSERT_NE(config->GetGameConfig<SpawnSettings>(), nullptr);
  // Entries are added in file order: BossSpawnSettings, then the one with Count 4. The one with
  // Count 9 meets a class already present, so 4 stays.
  EXPECT_EQ(config->GetGameConfig<SpawnSettings>()->Count, 4);
  EXPECT_TRUE(config->HasGameConfig<BossSpawnSettings>());
  EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
}

TEST(ZorrelConfig, ThePackagedResourceLoads) {
  // Without the variable the path is relative to the working directory, so the test must then run
  // from the source root.
  const char* root = std::getenv("ZORREL_SOURCE_DIR");
  auto config = ZorrelConfig::LoadFromResources(std::filesystem::path(root ? root : ".") /
                                                "assets/Resources");
  EXPECT_EQ(config->GameName(), "Zorrel");
  EXPECT_EQ(config->APIKey().size(), 14u);
}

}  // namespace
}  // namespace zorrel::data
