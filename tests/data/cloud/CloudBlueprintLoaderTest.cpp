/*
 * Exercises the cloud source of the blueprint tables against a local test server, zip archives
 * built in memory and a temporary folder. A typical test serves an info answer naming an archive
 * address and digest, serves the archive, runs a load, then checks the returned texts, the file on
 * disk, the saved info, the hit counts or the log. Loads within one test share config, server and
 * preferences, so a later load starts from what the earlier one left behind. Two tests go through
 * the reader manager to see which source filled a table, and the last two call the archive reader
 * and the answer parser directly.
 */
#include "data/cloud/CloudBlueprintLoader.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/logging/LogService.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/blueprint/BlueprintSignals.h"
#include "data/blueprint/ResourceBlueprintLoader.h"
#include "data/cloud/BlueprintDownloader.h"
#include "data/cloud/FetchBlueprintInfo.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "platform/archive/Md5.h"
#include "platform/archive/ZipArchive.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/data/blueprint/SourceTables.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServer.h"

namespace zorrel::data {
namespace {

namespace fs = std::filesystem;
using engine::LogType;
using testing::TestReply;
using testing::TestServer;

using Entries = std::vector<std::pair<std::string, std::string>>;

// Builds the archive in memory. The entry contents are borrowed, not copied, and libzip reads them
// in zip_close, so the entries must live until then.
std::string Zip(const Entries& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  // zip_close gives up the archive's reference to the target. This extra one keeps the written
  // bytes readable afterwards and is released by zip_source_free below.
  zip_source_keep(target);
  zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  for (const auto& [name, content] : entries) {
    zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
    zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  zip_close(zip);
  // The finished archive is read back through the same source: seek to the end for the size, then
  // return to the start before reading.
  zip_source_open(target);
  zip_source_seek(target, 0, SEEK_END);
  const auto size = static_cast<std::size_t>(zip_source_tell(target));
  zip_source_seek(target, 0, SEEK_SET);
  std::string bytes(size, '\0');
  zip_source_read(target, bytes.data(), size);
  zip_source_close(target);
  zip_source_free(target);
  return bytes;
}

// Upper-case hex, so that a test can state the same digest in lower case and show that the
// comparison ignores case.
std::string Digest(std::string_view bytes) {
  return archive::ToHex(archive::Md5OfBytes(bytes), archive::HexCase::Upper);
}

// A missing file reads as an empty string, so comparing with a non-empty archive also proves that
// the file exists.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kCloudLevels = "Level,SceneName,TargetMoney\n1,CloudMeadow,10\n";
const std::string kCloudItems = "ItemType,Price\nCloudCarrot,7\n";
// Must stay below the two texts it packs, since globals in one source file are initialized in
// order. The entries cover a table inside a folder, an upper-case extension, a table name with the
// wrong extension and a table that no test requests.
const std::string kArchive = Zip({{"tables/Levels.csv", kCloudLevels},
                                  {"Items.CSV", kCloudItems},
                                  {"Levels.txt", "not a table"},
                                  {"Shops.csv", "ItemType,Price\n"}});

// Member order matters here: members are built top to bottom and destroyed in reverse, and later
// ones take references or pointers to earlier ones.
class CloudBlueprintLoaderTest : public ::testing::Test {
 protected:
  const zorrel::testing::TempFolder temp{"cloud"};
  const fs::path& folder = temp.path();
  // The comma expression creates the data folder first and then yields the preferences path, so
  // the folder exists before the host is given it.
  fs::path prefsFile = (fs::create_directories(folder / "data"), folder / "prefs.json");
  TestServer server;
  engine::FakeClock clock;
  engine::Host host{{.dataPath = folder / "data", .preferencesFile = prefsFile, .clock = &clock}};
  engine::LogCapture log;
  core::LogService logService;
  storage::PreferenceStore prefs{prefsFile};
  PreferenceLocalDataServices store{logService, prefs};
  di::SignalBus bus;
  BlueprintConfig config;
  FetchBlueprintInfo fetch{store};
  BlueprintDownloader downloader;
  // Tests change config after this point, for example the version or the info address, and expect
  // the next load to follow.
  CloudBlueprintLoader cloud{bus, store, config, fetch, downloader, logService};
  std::vector<float> downloadPercents;
  Subscription progressSubscription;

  static constexpr std::string_view kInfoPath = "/api/v1/projects/zorrel/blueprints/1.0.0/info";

  CloudBlueprintLoaderTest() {
    server.Trust(host);
    downloader.logService = &logService;
    config.persistentDataPath = folder.string();
    // {0} stands for the blueprint version. With 1.0.0 the address becomes kInfoPath, where
    // ServeInfo answers by default.
    config.fetchBlueprintUri = server.Url("/api/v1/projects/zorrel/blueprints/{0}/info");
    // The signals are declared before the subscription below and before a loader can fire them.
    bus.DeclareSignal<LoadBlueprintDataProgressSignal>();
    bus.DeclareSignal<ReadBlueprintProgressSignal>();
    bus.DeclareSignal<LoadBlueprintDataSucceedSignal>();
    progressSubscription = bus.Subscribe<LoadBlueprintDataProgressSignal>(
        [this](const LoadBlueprintDataProgressSignal& s) {
          downloadPercents.push_back(s.Percent());
        });
  }
  ~CloudBlueprintLoaderTest() override { fs::remove_all(folder); }

  fs::path ZipPath() const { return config.BlueprintZipFilepath(); }
  std::string SavedInfo() const { return prefs.GetString("LD-BlueprintInfoData"); }

  // The info service names `archivePath` on the test server with the digest `hash`.
  void ServeInfo(std::string_view archivePath, std::string hash,
                 std::string_view infoPath = kInfoPath) {
    // An empty hash still produces a Hash member, holding an empty string; the case without a
    // stated digest relies on this.
    server.Serve(std::string(infoPath),
                 {.body = R"({"data":{"blueprint":{"Version":"1.0.0","Hash":")" + hash +
                          R"(","Url":")" + server.Url(archivePath) + R"("},"status":"ok"}})",
                  .contentType = "application/json"});
  }
  void ServeArchive(std::string_view archivePath, const std::string& bytes) {
    server.Serve(std::string(archivePath), {.body = bytes, .contentType = "application/zip"});
  }

  // Steps the host until the task is done and only then takes the result. The check is EXPECT_TRUE
  // because ASSERT_TRUE needs a function that returns void.
  BlueprintLoadResult Load(BlueprintNames names) {
    auto task = cloud.LoadAllBlueprint(std::move(names));
    EXPECT_TRUE(testing::StepUntil(host, [&] { return task.IsDone(); }));
    return task.GetResult();
  }
  // A successful first start: the archive is on disk and its info saved.
  void StartOnceOnline() {
    // The token is part of the stated address but not of the served path. Later tests check that
    // its value does not reach the log.
    ServeInfo("/tables/v1.zip?token=secret", Digest(kArchive));
    ServeArchive("/tables/v1.zip", kArchive);
    ASSERT_TRUE(Load({"Levels"}).texts.has_value());
    ASSERT_EQ(ReadFile(ZipPath()), kArchive);
  }

  // The whole pipeline with cloud tables and the packaged tables as the fallback.
  void LoadThroughManager() {
    // This lies under the host's data path. The packaged rows carry other names than the cloud
    // rows, so a scene or item name tells which source filled the table.
    fs::create_directories(folder / "data/Resources/BlueprintData");
    std::ofstream(folder / "data/Resources/BlueprintData/Levels.csv")
        << "Level,SceneName,TargetMoney\n1,PackagedMeadow,1\n";
    std::ofstream(folder / "data/Resources/BlueprintData/Items.csv")
        << "ItemType,Price\nPackagedCarrot,1\n";
    config.source = BlueprintSourceType::Cloud;
    config.sourceFallback = BlueprintSourceType::Resource;
    BindSampleTables(container);
    resources = std::make_unique<ResourceBlueprintLoader>(bus, config, logService);
    // The manager lives only for this call; LevelScene and FirstItem read the tables through the
    // container afterwards.
    BlueprintReaderManager manager(bus, logService, config, {&cloud, resources.get()}, container);
    auto task = manager.LoadBlueprint();
    ASSERT_TRUE(testing::StepUntil(host, [&] { return task.IsDone(); }));
    task.GetResult();
  }
  std::string LevelScene() {
    return container.Resolve<SampleLevelTable>().GetDataById(1).SceneName;
  }
  // An empty table gives an empty string instead of dereferencing begin(). The test sources hold
  // one item row each, so the first row identifies the source.
  std::string FirstItem() {
    const auto& items = container.Resolve<SampleItemTable>();
    return items.Count() == 0 ? "" : items.begin()->second.ItemType;
  }

  di::Container container;
  // Declared last and so destroyed first, before the bus, config and log service it was built
  // with.
  std::unique_ptr<ResourceBlueprintLoader> resources;
};

TEST_F(CloudBlueprintLoaderTest, AFirstStartDownloadsTheArchiveAndReadsOnlyTheRequestedTables) {
  ServeInfo("/tables/v1.zip", Digest(kArchive));
  ServeArchive("/tables/v1.zip", kArchive);
  BlueprintLoadResult result = Load({"Levels", "Items", "Rewards"});

  ASSERT_TRUE(result.texts.has_value());
  // Levels is found inside its folder and Items despite its .CSV extension, while Levels.txt and
  // the unrequested Shops stay out. Rewards is not in the archive and is reported as failed below.
  EXPECT_EQ(*result.texts,
            (std::map<std::string, std::string>{{"Items", kCloudItems}, {"Levels", kCloudLevels}}));
  EXPECT_EQ(result.failed, BlueprintNames{"Rewards"});
  EXPECT_EQ(ReadFile(ZipPath()), kArchive);
  EXPECT_FALSE(fs::exists(ZipPath().string() + ".download"));
  EXPECT_NE(SavedInfo().find(server.Url("/tables/v1.zip")), std::string::npos);
  ASSERT_GE(downloadPercents.size(), 2u);
  EXPECT_EQ(downloadPercents.front(), 0.0f);
  EXPECT_EQ(downloadPercents.back(), 100.0f);
}

TEST_F(CloudBlueprintLoaderTest, TheArchiveIsFetchedAgainOnlyWhenItsAddressOrDigestChanged) {
  StartOnceOnline();
  // The same address and digest, stated in lower case: the local archive serves.
  ServeInfo("/tables/v1.zip?token=secret", archive::ToHex(archive::Md5OfBytes(kArchive)));
  // The hit count stays at 1, so this text came from the archive already on disk.
  EXPECT_EQ(Load({"Levels"}).texts->at("Levels"), kCloudLevels);
  EXPECT_EQ(server.Hits("/tables/v1.zip"), 1);

  // Damaged on disk: fetched again.
  std::ofstream(ZipPath(), std::ios::binary | std::ios::trunc) << "damaged";
  EXPECT_EQ(Load({"Levels"}).texts->at("Levels"), kCloudLevels);
  EXPECT_EQ(server.Hits("/tables/v1.zip"), 2);

  // A newer version lies under its own address and in a file of its own.
  const std::string newer = Zip({{"Levels.csv", "Level,SceneName,TargetMoney\n1,Glacier,5\n"}});
  // The version is part of both the info address and the archive's file name, so the info has to
  // be served under the 1.1.0 path.
  config.SetCurrentBlueprintVersion("1.1.0");
  ServeInfo("/tables/v1.1.zip", Digest(newer), "/api/v1/projects/zorrel/blueprints/1.1.0/info");
  ServeArchive("/tables/v1.1.zip", newer);
  EXPECT_NE(Load({"Levels"}).texts->at("Levels").find("Glacier"), std::string::npos);
  EXPECT_EQ(ReadFile(folder / "Blueprints_v1.1.0.zip"), newer);
  EXPECT_NE(SavedInfo().find("v1.1.zip"), std::string::npos);
  EXPECT_FALSE(log.Contains("secret"));
}

// A download that cannot be trusted leaves the archive and its info as they were, and the
// tables come from the packaged fallback.
TEST_F(CloudBlueprintLoaderTest, ABadDownloadKeepsTheOldArchiveAndTheFallbackDelivers) {
  struct Case {
    const char* name;
    TestReply reply;
    std::string statedHash;
  };
  const std::string other = Zip({{"Levels.csv", "Level,SceneName,TargetMoney\n1,Other,1\n"}});
  const std::vector<Case> cases = {
      {"digest mismatch", {.body = other}, Digest(kArchive)},
      {"cut short", {.body = other.substr(0, 20), .announcedLength = other.size()}, Digest(other)},
      {"server error", {.status = 500, .body = "down"}, Digest(other)},
      {"no digest stated", {.body = other}, ""},
  };
  StartOnceOnline();
  const std::string savedBefore = SavedInfo();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The address differs from the saved v1 address, so each case really tries a download.
    ServeInfo("/tables/v2.zip?token=secret", c.statedHash);
    server.Serve("/tables/v2.zip", c.reply);
    // Both tables fail although the v1 archive is still intact on disk: it does not stand in for
    // the one the info now names.
    EXPECT_EQ(Load({"Levels", "Items"}).failed, (BlueprintNames{"Items", "Levels"}));
    EXPECT_EQ(ReadFile(ZipPath()), kArchive);
    EXPECT_EQ(SavedInfo(), savedBefore);
    EXPECT_FALSE(fs::exists(ZipPath().string() + ".download"));
  }
  // The last case's answers are still being served, so the cloud source fails here too and the
  // packaged rows win.
  LoadThroughManager();
  EXPECT_EQ(LevelScene(), "PackagedMeadow");
  EXPECT_EQ(FirstItem(), "PackagedCarrot");
  EXPECT_FALSE(log.Contains("secret"));
}

TEST_F(CloudBlueprintLoaderTest, WhenTheInfoServiceFailsTheSavedInfoAndLocalArchiveServe) {
  struct Case {
    const char* name;
    std::string fetchUri;
    TestReply reply;
  };
  StartOnceOnline();
  const std::string closed =
      "https://127.0.0.1:" + std::to_string(TestServer::ClosedPort()) + "/blueprints/{0}/info";
  // The cases copy the working address before the loop overwrites it in config, so those after the
  // first restore it.
  const std::vector<Case> cases = {
      {"down", closed, {}},
      {"error status", config.fetchBlueprintUri, {.status = 503, .body = "busy"}},
      {"not json", config.fetchBlueprintUri, {.body = "<html>"}},
      {"no data", config.fetchBlueprintUri, {.body = R"({"error":"none"})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case, so the count below means one logged exception for each failure.
    log.Clear();
    config.fetchBlueprintUri = c.fetchUri;
    server.Serve(std::string(kInfoPath), c.reply);
    BlueprintLoadResult result = Load({"Levels"});
    ASSERT_TRUE(result.texts.has_value());
    EXPECT_EQ(result.texts->at("Levels"), kCloudLevels);
    EXPECT_EQ(log.Count(LogType::Exception), 1);
  }
  // The one hit is from StartOnceOnline; none of the four failures caused another download.
  EXPECT_EQ(server.Hits("/tables/v1.zip"), 1);
}

TEST_F(CloudBlueprintLoaderTest, AFirstStartOfflineHasNothingCachedAndFailsEveryTable) {
  config.fetchBlueprintUri =
      "https://127.0.0.1:" + std::to_string(TestServer::ClosedPort()) + "/blueprints/{0}/info";
  // An empty file where the archive would be, as left by an earlier crash.
  std::ofstream(ZipPath()) << "";
  // The empty file does not pass for a cached archive: the table fails, and the log names the
  // unknown address as the reason.
  EXPECT_EQ(Load({"Levels"}).failed, BlueprintNames{"Levels"});
  EXPECT_TRUE(log.Contains(LogType::Error, "no blueprint archive address is known yet"));
}

TEST_F(CloudBlueprintLoaderTest, AVersionThatIsNotAPlainTokenIsRefusedBeforeAnyRequest) {
  ServeInfo("/tables/v1.zip", Digest(kArchive));
  ServeArchive("/tables/v1.zip", kArchive);
  config.SetCurrentBlueprintVersion("../1.0.0");
  EXPECT_EQ(Load({"Levels"}).failed, BlueprintNames{"Levels"});
  EXPECT_TRUE(log.Contains(LogType::Error, "is refused"));
  EXPECT_EQ(server.Hits(kInfoPath), 0);
  EXPECT_EQ(server.Hits("/tables/v1.zip"), 0);
  // Put into the file name Blueprints_v{version}.zip, this version would give
  // Blueprints_v../1.0.0.zip, a file in a folder called "Blueprints_v..".
  EXPECT_FALSE(fs::exists(folder / "Blueprints_v.."));
  EXPECT_FALSE(fs::exists(folder.parent_path() / "1.0.0.zip"));
}

TEST_F(CloudBlueprintLoaderTest, AnArchiveEntryOverTheCapFailsTheTables) {
  const std::string big = Zip({{"Levels.csv", std::string(4096, 'x')}, {"Items.csv", kCloudItems}});
  ServeInfo("/tables/big.zip", Digest(big));
  ServeArchive("/tables/big.zip", big);
  // The 4096 bytes of Levels.csv pass this cap. Items.csv is far below it but fails as well,
  // because one oversized entry fails the whole load.
  cloud.maxTableBytes = 1024;
  EXPECT_EQ(Load({"Levels", "Items"}).failed, (BlueprintNames{"Items", "Levels"}));
  EXPECT_TRUE(log.Contains(LogType::Error, "Levels.csv"));
}

TEST_F(CloudBlueprintLoaderTest, ATableTheArchiveLacksComesFromTheFallback) {
  const std::string partial = Zip({{"Levels.csv", kCloudLevels}});
  ServeInfo("/tables/partial.zip", Digest(partial));
  ServeArchive("/tables/partial.zip", partial);
  LoadThroughManager();
  // The fallback works table by table: Levels keeps its cloud row while Items, absent from the
  // archive, takes the packaged one.
  EXPECT_EQ(LevelScene(), "CloudMeadow");
  EXPECT_EQ(FirstItem(), "PackagedCarrot");
  // The cloud-only table is missing everywhere: reported once, after the retry.
  EXPECT_TRUE(
      log.Contains(LogType::Warning, "[BlueprintReader] Failed to load blueprints from Offers"));
}

TEST(BlueprintArchive, TheTotalCapCountsTheDecodedTextAndNeverWraps) {
  // UTF-16 text of U+20AC grows by half when decoded: 2 bytes each become 3.
  const auto utf16 = [](std::size_t characters) {
    // FF FE is the little-endian byte order mark, and AC 20 is U+20AC in that order. The result
    // has 2 + 2n bytes raw and 3n bytes decoded.
    std::string text("\xFF\xFE");
    for (std::size_t i = 0; i < characters; ++i)
      text += "\xAC\x20";
    return text;
  };
  struct Case {
    const char* name;
    Entries entries;
    std::size_t kept;   // bytes of text read when it succeeds
    std::string error;  // "" when it succeeds
  };
  // Against a cap of 1000, the first case decodes to 300 + 300 = 600 bytes. In the second,
  // Levels.csv is 802 bytes raw but 1200 decoded. In the third, Items.csv takes 900 and leaves
  // 100, too little for the 900 of Levels.csv.
  const Case cases[] = {
      {"two tables within the cap",
       {{"Levels.csv", utf16(100)}, {"Items.csv", utf16(100)}},
       600,
       ""},
      {"one table that passes the cap only once decoded",
       {{"Levels.csv", utf16(400)}, {"Items.csv", utf16(100)}},
       0,
       "the blueprints pass the cap of 1000 bytes at Levels.csv"},
      {"the second table passes what the first left",
       {{"Items.csv", utf16(300)}, {"Levels.csv", utf16(300)}},
       0,
       "the blueprints pass the cap of 1000 bytes at Levels.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = Zip(c.entries);
    const auto zip = archive::ZipArchive::FromBytes({bytes.begin(), bytes.end()}, "tables.zip");
    try {
      BlueprintLoadResult result =
          ReadBlueprintArchive(zip, {"Levels", "Items"}, ".csv", 1000, 1000);
      std::size_t kept = 0;
      for (const auto& [name, text] : *result.texts)
        kept += text.size();
      // Reached only when nothing was thrown, so a case that expects an error fails here.
      EXPECT_EQ(c.error, "");
      EXPECT_EQ(kept, c.kept);
    } catch (const std::length_error& e) {
      // An empty text is found in any message, so without this check an unexpected throw would
      // pass the search below.
      EXPECT_NE(c.error, "");
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

TEST(BlueprintInfoAnswer, ReadsTheRecordWhateverTheLetterCaseOfItsMembers) {
  auto info = FetchBlueprintInfo::ParseAnswer(
      R"({"DATA":{"Blueprint":{"version":"2.0","HASH":"AB","url":"https://x/b.zip","more":1}}})");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Version, "2.0");
  EXPECT_EQ(info->Hash, "AB");
  EXPECT_EQ(info->Url, "https://x/b.zip");
  // A JSON null is a valid answer without a record and gives a null pointer. Answers of the wrong
  // shape throw instead: no data member, an array in place of an object, or a number as Url.
  EXPECT_EQ(FetchBlueprintInfo::ParseAnswer("null"), nullptr);
  for (const char* bad : {"{}", R"({"data":[]})", R"({"data":{"blueprint":{"Url":5}}})", "[1]"}) {
    EXPECT_THROW(FetchBlueprintInfo::ParseAnswer(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace zorrel::data
