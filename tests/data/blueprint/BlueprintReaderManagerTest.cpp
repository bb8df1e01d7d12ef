/*
 * A whole blueprint load is run against real files in a temporary folder, an in-memory asset
 * catalogue or a scripted loader, and then judged by the tables in the container, the log and the
 * signals on the bus. The manager asks each table's source for its text, turns to the packaged
 * files for what failed, and parses what arrived into the table objects bound in the container.
 * The fixture wires these parts together; a test sets the config and packages files first, then
 * builds the loaders, the manager and the load. The last test covers the version text in the
 * config alone.
 */
#include "data/blueprint/BlueprintReaderManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/assets/GameAssets.h"
#include "core/logging/LogService.h"
#include "data/blueprint/AddressableBlueprintLoader.h"
#include "data/blueprint/BlueprintConfig.h"
#include "data/blueprint/ResourceBlueprintLoader.h"
#include "platform/assets/Addressables.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "tests/data/blueprint/SourceTables.h"
#include "tests/support/TempFolder.h"

namespace zorrel::data {
namespace {

namespace fs = std::filesystem;
using engine::LogType;

// A source that serves fixed texts and writes down what it was asked for.
class ServedLoader final : public IBlueprintLoader {
 public:
  ServedLoader(BlueprintSourceType source, std::map<std::string, std::string> texts)
      : source_(source), texts_(std::move(texts)) {}
  BlueprintSourceType BlueprintSource() const override { return source_; }
  // Sorts the requested names into delivered texts and failures, without logging. Nothing is
  // awaited inside, so a load served by this class alone needs no frames.
  async::Task<BlueprintLoadResult> LoadAllBlueprint(BlueprintNames names) override {
    requests.push_back(names);
    BlueprintLoadResult result{.texts = std::map<std::string, std::string>{}, .failed = {}};
    for (const auto& name : names) {
      if (auto it = texts_.find(name); it != texts_.end())
        result.texts->emplace(name, it->second);
      else
        result.failed.insert(name);
    }
    // The lookup uses at(), so an extra name must also have a text in texts_, or the load throws
    // out_of_range.
    for (const auto& extra : extras)
      result.texts->emplace(extra, texts_.at(extra));
    co_return result;
  }
  std::vector<BlueprintNames> requests;
  std::vector<std::string> extras;  // delivered though nobody asked

 private:
  BlueprintSourceType source_;
  std::map<std::string, std::string> texts_;
};

constexpr std::string_view kLevels = "Level,SceneName,TargetMoney\n1,Meadow,100\n2,Burrow,250\n";
constexpr std::string_view kItems = "ItemType,Price\nCarrot,2\n";

class BlueprintReaderManagerTest : public ::testing::Test {
 protected:
  // The members below are declared in the order they depend on each other and so are destroyed in
  // reverse: the subscriptions go before the bus, and the host before the clock it points to and
  // the folder it reads.
  const zorrel::testing::TempFolder folder{"sources"};
  const fs::path& data = folder.path();
  engine::FakeClock clock;
  engine::Host host{{.dataPath = data, .clock = &clock}};
  engine::LogCapture log;
  core::LogService logService;
  di::SignalBus bus;
  BlueprintConfig config;
  di::Container container;
  std::vector<ReadBlueprintProgressSignal> progress;
  // Counts the success signal, so a test can tell one signal from none or from two.
  int succeeded = 0;
  std::vector<Subscription> subscriptions;

  BlueprintReaderManagerTest() {
    fs::create_directories(data / "Resources/BlueprintData");
    // Signals are declared before anything subscribes to them. The second one has no listener here
    // but is declared with the others.
    bus.DeclareSignal<LoadBlueprintDataSucceedSignal>();
    bus.DeclareSignal<LoadBlueprintDataProgressSignal>();
    bus.DeclareSignal<ReadBlueprintProgressSignal>();
    subscriptions.push_back(bus.Subscribe<LoadBlueprintDataSucceedSignal>([this] { ++succeeded; }));
    subscriptions.push_back(bus.Subscribe<ReadBlueprintProgressSignal>(
        [this](const ReadBlueprintProgressSignal& s) { progress.push_back(s); }));
    // The manager gets this same container, which is why a test can resolve a table after the load
    // and find its records.
    BindSampleTables(container);
  }

  // Writes one packaged table under the name the resource loader looks for. The stream is a
  // temporary, closed at the end of the statement, so the file is complete before a load begins.
  void Package(const std::string& name, std::string_view text) {
    std::ofstream(data / "Resources/BlueprintData" / (name + ".csv")) << text;
  }
  // The loaders are passed as plain pointers and stay with the test. Each test declares them
  // before the manager, so that they outlive it.
  std::unique_ptr<BlueprintReaderManager> Manager(std::vector<IBlueprintLoader*> loaders) {
    return std::make_unique<BlueprintReaderManager>(bus, logService, config, std::move(loaders),
                                                    container);
  }
  // Serves loads that finish without a frame being stepped. GetResult rethrows what the load
  // threw, so a failed load can't pass unnoticed. The ASSERT leaves just this helper, not the test
  // that called it.
  void Load(BlueprintReaderManager& manager) {
    auto task = manager.LoadBlueprint();
    ASSERT_TRUE(task.IsDone());
    task.GetResult();
  }
  // Gives the number of error entries holding the text, for tests where one failure must be told
  // from two.
  int Errors(std::string_view text) const {
    int n = 0;
    for (const auto& entry : log.Entries())
      n += entry.type == LogType::Error && entry.message.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(BlueprintReaderManagerTest, DefaultSettingsReadPackagedTablesAndRetryAMissingOneOnceMore) {
  Package("Levels", kLevels);
  ResourceBlueprintLoader resources(bus, config, logService);
  auto manager = Manager({&resources});
  Load(*manager);

  const auto& levels = container.Resolve<SampleLevelTable>();
  // Items is not packaged, so its table stays empty while Levels is read in full.
  ASSERT_EQ(levels.Count(), 2u);
  EXPECT_EQ(levels.GetDataById(2).SceneName, "Burrow");
  EXPECT_EQ(container.Resolve<SampleItemTable>().Count(), 0u);
  // Tried from the source, then once more from the fallback (the same source).
  EXPECT_EQ(Errors("[ResourceBlueprintLoader] Failed to load blueprint data from Items"), 2);
  EXPECT_TRUE(
      log.Contains(LogType::Warning, "[BlueprintReader] Failed to load blueprints from Items"));
  // The cloud table has no loader and so no retry; the server table is skipped in silence.
  EXPECT_TRUE(log.Contains(LogType::Warning, "[BlueprintReader] Can not find loader for Cloud"));
  // With no cloud loader nobody tried to fetch Offers, hence a warning about the loader but no
  // error about the table.
  EXPECT_EQ(Errors("Offers"), 0);
  EXPECT_FALSE(log.Contains("Payouts"));
  EXPECT_TRUE(log.Contains(LogType::Warning,
                           "[BlueprintReader] Class zorrel.data.SampleUnmarkedTable does not have "
                           "BlueprintReaderAttribute yet"));
  EXPECT_TRUE(log.Contains("[BlueprintReader] Start loading blueprint version 1.0.0"));
  EXPECT_TRUE(log.Contains("[BlueprintReader] Finish loading, "));
  EXPECT_EQ(succeeded, 1);
  // Counted over every table class, skipped ones too; one step per table read.
  ASSERT_EQ(progress.size(), 2u);
  // The five are the level, item, offer, server and unmarked tables, so one step is 1 / 5 = 0.2.
  EXPECT_EQ(progress[0].MaxBlueprint, 5);
  EXPECT_EQ(progress[0].CurrentProgress, 0);
  EXPECT_EQ(progress[1].CurrentProgress, 1);
  EXPECT_FLOAT_EQ(progress[1].Percent(), 0.2f);
}

TEST_F(BlueprintReaderManagerTest, EachTableGoesToItsSourceAndFailuresToTheFallback) {
  config.source = BlueprintSourceType::Addressable;
  Package("Levels", kLevels);
  ResourceBlueprintLoader resources(bus, config, logService);
  ServedLoader addressables(BlueprintSourceType::Addressable, {{"Items", std::string(kItems)}});
  ServedLoader cloud(BlueprintSourceType::Cloud, {{"Offers", "ItemType,Price\nGem,9\n"}});
  auto manager = Manager({&resources, &addressables, &cloud});
  Load(*manager);

  // One request holds both names of this source. Levels fails there and isn't asked for again; the
  // fallback takes it from the packaged file. Offers, bound to the cloud, goes to its own loader
  // whatever the config says.
  EXPECT_EQ(addressables.requests, (std::vector<BlueprintNames>{{"Items", "Levels"}}));
  EXPECT_EQ(cloud.requests, (std::vector<BlueprintNames>{{"Offers"}}));
  EXPECT_EQ(container.Resolve<SampleLevelTable>().Count(), 2u);
  EXPECT_EQ(container.Resolve<SampleItemTable>().GetDataById("Carrot").Price, 2);
  EXPECT_EQ(container.Resolve<SampleOfferTable>().GetDataById("Gem").Price, 9);
  EXPECT_EQ(container.Resolve<SampleServerTable>().Count(), 0u);
  // ServedLoader reports a missing name without logging it, and the fallback then succeeds, so no
  // error is left in the log.
  EXPECT_EQ(log.Count(LogType::Error), 0);
  EXPECT_EQ(succeeded, 1);
}

TEST_F(BlueprintReaderManagerTest, ATableMissingFromTheAssetLibraryComesFromThePackagedOnes) {
  config.source = BlueprintSourceType::Addressable;
  Package("Items", kItems);
  // The address is the config's version folder followed by the table's file name. Items gets no
  // entry here and so has to come from the packaged file.
  assets::Addressables::Current().AddEntry(
      {"v1.0.0/Levels.csv", "", "TextAsset", {}, serial::Json{{"text", std::string(kLevels)}}});
  core::GameAssets library;
  AddressableBlueprintLoader addressables(library, config);
  ResourceBlueprintLoader resources(bus, config, logService);
  auto manager = Manager({&addressables, &resources});
  auto task = manager->LoadBlueprint();
  // Assets load over several frames, so Load(), which expects a finished task at once, can't be
  // used. The limit of ten frames turns a load that hangs into a failed assertion.
  for (int frame = 0; frame < 10 && !task.IsDone(); ++frame)
    host.Step(1.0f / 60);
  ASSERT_TRUE(task.IsDone());
  task.GetResult();
  EXPECT_EQ(container.Resolve<SampleLevelTable>().GetDataById(1).SceneName, "Meadow");
  EXPECT_EQ(container.Resolve<SampleItemTable>().GetDataById("Carrot").Price, 2);
  // One error, not two: the second attempt goes to the packaged file, which exists.
  EXPECT_EQ(Errors("[AddressableBlueprintLoader] Failed to load blueprint data from Items"), 1);
  // The table's asset is given back once its text is taken.
  EXPECT_TRUE(library.LoadedAssets().empty());
  EXPECT_EQ(succeeded, 1);
}

TEST_F(BlueprintReaderManagerTest, NoTextAnywhereEndsTheLoadWithoutTheSuccessSignal) {
  ResourceBlueprintLoader resources(bus, config, logService);
  auto manager = Manager({&resources});
  Load(*manager);
  // A load that got no text at all ends without an exception, since Load() would have rethrown it.
  // The missing success signal is what tells listeners.
  EXPECT_EQ(succeeded, 0);
  EXPECT_TRUE(progress.empty());
  EXPECT_FALSE(log.Contains("Finish loading"));
}

TEST_F(BlueprintReaderManagerTest, ABrokenTableIsLoggedAndTheOthersAreStillRead) {
  // The key column holds whole numbers, so "first" can't be converted and the read of this table
  // throws. The manager logs that and goes on to Items.
  Package("Levels", "Level,SceneName,TargetMoney\nfirst,Meadow,100\n");
  Package("Items", kItems);
  ResourceBlueprintLoader resources(bus, config, logService);
  auto manager = Manager({&resources});
  Load(*manager);
  EXPECT_EQ(Errors("[BlueprintReader] Error while reading blueprint SampleLevelTable"), 1);
  EXPECT_EQ(container.Resolve<SampleItemTable>().Count(), 1u);
  // Success is still signalled although one table broke, so the signal doesn't promise that every
  // table has content.
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(progress.back().CurrentProgress, 1);
}

TEST_F(BlueprintReaderManagerTest, AHostileTableFailsOnItsOwnNamingTableAndFile) {
  struct Case {
    const char* name;
    const char* levels;  // nullptr: a folder stands in place of the file
    // Records in the level table after the load; 0 where the read must fail.
    std::size_t levelCount;
    // Pieces of text that must each be found in the log. A message is split in two where a full
    // path or other changing text stands between them.
    std::vector<std::string> logged;
  };
  const Case cases[] = {
      {"a folder in place of the file",
       nullptr,
       0,
       {"[ResourceBlueprintLoader] Failed to load blueprint data from Levels (",
        "Resources/BlueprintData/Levels.csv is not a file)"}},
      {"line ends of a lone carriage return",
       "Level,SceneName,TargetMoney\r1,Meadow,1\r2,Burrow,2\r",
       2,
       {}},
      {"the key column in the wrong case",
       "level,SceneName\n1,Meadow\n",
       0,
       {"[BlueprintReader] Error while reading blueprint SampleLevelTable (Levels.csv)",
        "SampleLevelTable, zorrel.data: the key column 'Level' is missing (the header has "
        "'level': the letter case differs)"}},
      {"no key column",
       "SceneName\nMeadow\n",
       0,
       {"[BlueprintReader] Error while reading blueprint SampleLevelTable (Levels.csv)",
        "the key column 'Level' is missing"}},
      {"the key column twice",
       "Level,SceneName,Level\n1,Meadow,1\n",
       0,
       {"[BlueprintReader] Error while reading blueprint SampleLevelTable (Levels.csv)",
        "the key column 'Level' is in the header more than once"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is rebuilt because the case before may have left Levels.csv as a directory or as
    // a file, and either would get in the way of the next one.
    fs::remove_all(data / "Resources/BlueprintData");
    fs::create_directories(data / "Resources/BlueprintData");
    if (c.levels == nullptr)
      fs::create_directories(data / "Resources/BlueprintData/Levels.csv");
    else
      Package("Levels", c.levels);
    Package("Items", kItems);
    // The log is shared by all cases; without clearing it, a message from an earlier case could
    // satisfy a later one.
    log.Clear();
    ResourceBlueprintLoader resources(bus, config, logService);
    auto manager = Manager({&resources});
    Load(*manager);
    // The tables live on in the container from case to case. A count of 0 right after the case
    // that read 2 levels therefore also shows that a failed read leaves no old records behind.
    EXPECT_EQ(container.Resolve<SampleLevelTable>().Count(), c.levelCount);
    EXPECT_EQ(container.Resolve<SampleItemTable>().GetDataById("Carrot").Price, 2);
    for (const std::string& text : c.logged)
      EXPECT_TRUE(log.Contains(text)) << text;
  }
}

TEST_F(BlueprintReaderManagerTest, ATableDeliveredByTwoSourcesFailsTheLoad) {
  config.source = BlueprintSourceType::Addressable;
  ServedLoader addressables(BlueprintSourceType::Addressable, {{"Items", std::string(kItems)},
                                                               {"Levels", std::string(kLevels)},
                                                               {"Offers", "ItemType,Price\n"}});
  // This source is asked for Items and Levels but hands over Offers as well, and the cloud
  // delivers Offers too. The manager refuses the second text instead of choosing one.
  addressables.extras = {"Offers"};
  ServedLoader cloud(BlueprintSourceType::Cloud, {{"Offers", "ItemType,Price\n"}});
  auto manager = Manager({&addressables, &cloud});
  auto task = manager->LoadBlueprint();
  // The task counts as done even when it failed: the exception is kept until GetResult is called,
  // so that call is what has to be wrapped.
  ASSERT_TRUE(task.IsDone());
  EXPECT_THROW(task.GetResult(), std::invalid_argument);
  EXPECT_EQ(succeeded, 0);
}

TEST_F(BlueprintReaderManagerTest, TwoLoadersOfOneSourceAreAWiringError) {
  // Neither loader needs any text, because the manager's constructor already refuses two loaders
  // with the same source.
  ServedLoader first(BlueprintSourceType::Cloud, {});
  ServedLoader second(BlueprintSourceType::Cloud, {});
  EXPECT_THROW(Manager({&first, &second}), std::invalid_argument);
}

TEST(BlueprintConfigTest, TheVersionGoesIntoPathsAndAddressesOnlyAsAPlainToken) {
  BlueprintConfig config;
  config.persistentDataPath = "/data";
  // The {0} marks where the version goes, as the expected address below shows.
  config.fetchBlueprintUri = "https://tables.test/p/blueprints/{0}/info?key=1";
  EXPECT_EQ(config.AddressableBlueprintPath(), "v1.0.0/");
  EXPECT_EQ(config.FetchBlueprintUri(), "https://tables.test/p/blueprints/1.0.0/info?key=1");
  EXPECT_EQ(config.BlueprintZipFilepath(), "/data/Blueprints_v1.0.0.zip");
  // The list covers empty text, dots that would climb out of a folder, both kinds of slash, a
  // query, a blank, a percent escape and a NUL. The last string is built with its length, since a
  // plain literal would end at the NUL and read as a valid "1".
  for (const std::string& bad :
       std::vector<std::string>{"", ".", "..", "../x", "1.0/../..", "a/b", "a\\b", "1.0?x=1", "1 0",
                                "1%2F0", std::string("1\0", 2)}) {
    // The setter accepts any text; the check comes when a path or an address is built from it, so
    // a bad version shows up at that later call.
    config.SetCurrentBlueprintVersion(bad);
    EXPECT_THROW(config.FetchBlueprintUri(), InvalidBlueprintVersion) << bad;
    EXPECT_THROW(config.BlueprintZipFilepath(), InvalidBlueprintVersion) << bad;
  }
  // Dots inside the text, underscores, hyphens and letters are allowed.
  config.SetCurrentBlueprintVersion("2.1_rc-3");
  EXPECT_EQ(config.BlueprintZipFilepath(), "/data/Blueprints_v2.1_rc-3.zip");
}

}  // namespace
}  // namespace zorrel::data
