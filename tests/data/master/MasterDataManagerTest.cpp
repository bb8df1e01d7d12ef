#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/logging/LogService.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/master/BaseDataManager.h"
#include "data/master/MasterDataManager.h"
#include "data/master/MasterDataReadySignal.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/data/records/TestRecords.h"

namespace zorrel::data {
namespace {

class CountingBlueprints final : public BlueprintReaderManager {
 public:
  int loads = 0;
  async::Task<> LoadBlueprint() override {
    ++loads;
    co_return;
  }
};

// A data manager that writes down when it got its record.
template <class T>
class Recorder final : public BaseDataManager<T> {
 public:
  Recorder(data::MasterDataManager& master, std::vector<std::string>& order, std::string name)
      : BaseDataManager<T>(master), order_(order), name_(std::move(name)) {}
  void OnDataLoaded() override { order_.push_back(name_); }

 private:
  std::vector<std::string>& order_;
  std::string name_;
};

class MasterData : public ::testing::Test {
 protected:
  std::filesystem::path file = TestPrefsFile();
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  engine::LogCapture log;
  core::LogService logService;
  storage::PreferenceStore prefs{(RemovePrefsFiles(file), file)};
  PreferenceLocalDataServices store{logService, prefs};
  di::SignalBus bus;
  CountingBlueprints blueprints;
  MasterDataManager master{bus, store, blueprints};
  int readySignals = 0;
  Subscription ready;
  std::vector<std::string> order;

  void SetUp() override {
    bus.DeclareSignal<MasterDataReadySignal>();
    ready = bus.Subscribe<MasterDataReadySignal>([&] { ++readySignals; });
  }
  void TearDown() override { RemovePrefsFiles(file); }
  int LoadedLines(const std::string& key) {
    int n = 0;
    for (const auto& e : log.Entries())
      n += e.message.find("Loaded " + key) != std::string::npos;
    return n;
  }
};

TEST_F(MasterData, WithNoManagersItStillLoadsTheBlueprintsAndBecomesReady) {
  auto task = master.InitializeData();
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(blueprints.loads, 1);
  EXPECT_EQ(readySignals, 1);
  EXPECT_EQ(master.IsReady().Status(), async::CompletionStatus::Succeeded);
  master.InitializeData().GetResult();  // a second call reads nothing
  EXPECT_EQ(blueprints.loads, 1);
  EXPECT_EQ(readySignals, 1);
}

TEST_F(MasterData, ManagersOverOneTypeShareOneLoadInRegistrationOrder) {
  Recorder<PiggyBankData> a(master, order, "a"), b(master, order, "b"), c(master, order, "c"),
      d(master, order, "d");
  Recorder<ShelfData> shelf(master, order, "shelf");
  master.InitializeData().GetResult();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d", "shelf"}));
  EXPECT_EQ(a.Data().get(), d.Data().get());
  EXPECT_EQ(LoadedLines("LD-PiggyBankData"), 1);
  EXPECT_TRUE(master.PreloadUserDataTypes().empty());
  EXPECT_TRUE(master.LoadingUserDataTasks().empty());
}

TEST_F(MasterData, AManagerMadeAfterReadyGetsItsRecordAFrameLater) {
  Recorder<PiggyBankData> early(master, order, "early");
  master.InitializeData().GetResult();
  Recorder<PiggyBankData> late(master, order, "late");
  EXPECT_EQ(late.Data(), nullptr);
  host.Step(0.016f);
  EXPECT_EQ(late.Data().get(), early.Data().get());
}

TEST_F(MasterData, AManagerGoneBeforeItsRecordArrivesIsLeftAlone) {
  master.InitializeData().GetResult();
  { Recorder<PiggyBankData> shortLived(master, order, "short"); }
  host.Step(0.016f);  // would hand the record to a destroyed manager
  EXPECT_TRUE(order.empty());
}

TEST_F(MasterData, AnUnreadableRecordIsKeptAsideAndTheGameStartsWithAFreshOne) {
  prefs.SetString("LD-PiggyBankData", "{broken");
  Recorder<ShelfData> shelf(master, order, "shelf");
  Recorder<PiggyBankData> bank(master, order, "bank");
  auto task = master.InitializeData();
  ASSERT_TRUE(task.IsDone());
  EXPECT_NO_THROW(task.GetResult());
  EXPECT_EQ(readySignals, 1);
  EXPECT_EQ(master.IsReady().Status(), async::CompletionStatus::Succeeded);
  EXPECT_EQ(order, (std::vector<std::string>{"shelf", "bank"}));
  ASSERT_NE(bank.Data(), nullptr);
  EXPECT_EQ(bank.Data()->inits, 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Failed to load data LD-PiggyBankData"));
  store.SaveAll().GetResult();
  EXPECT_EQ(prefs.GetString("LD-PiggyBankData.unreadable-20260101T000000Z"), "{broken");
}

TEST_F(MasterData, GetWaitsForStartUpAndSharesTheInstanceLoadedThen) {
  Recorder<PiggyBankData> bank(master, order, "bank");
  auto early = master.Get<PiggyBankData>();
  EXPECT_FALSE(early.IsDone());
  master.InitializeData().GetResult();
  ASSERT_TRUE(early.IsDone());
  EXPECT_EQ(early.GetResult().get(), bank.Data().get());
  EXPECT_EQ(LoadedLines("LD-PiggyBankData"), 1);
}

TEST_F(MasterData, ARecordThatIsNotSavedIsMadeFreshAndNeverWritten) {
  Recorder<SessionNotes> notes(master, order, "notes");
  master.InitializeData().GetResult();
  ASSERT_NE(notes.Data(), nullptr);
  store.SaveAll().GetResult();
  EXPECT_FALSE(prefs.HasKey("LD-SessionNotes"));
}

}  // namespace
}  // namespace zorrel::data
