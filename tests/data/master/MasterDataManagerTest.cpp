#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/logging/LogService.h"
#include "core/records/MasterDataReadySignal.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/master/BaseDataManager.h"
#include "data/master/MasterDataManager.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/data/records/SavedDataFixture.h"
#include "tests/data/records/TestRecords.h"

namespace zorrel::data {
namespace {

// Replaces the real table load with a counter. The coroutine awaits nothing, so it adds no frame
// of waiting and InitializeData can be finished by the time it returns.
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
  // Refers to the fixture's list, so a recorder must not outlive the fixture.
  std::vector<std::string>& order_;
  std::string name_;
};

// A manager that, on its record, runs a step of its own: makes or destroys another manager, or
// fails.
template <class T>
class Hook final : public BaseDataManager<T> {
 public:
  // The callback runs inside the manager's hand-over, so whatever it creates, destroys or throws
  // hits the queue while it is being walked.
  Hook(data::MasterDataManager& master, std::function<void()> onLoaded)
      : BaseDataManager<T>(master), onLoaded_(std::move(onLoaded)) {}
  void OnDataLoaded() override { onLoaded_(); }

 private:
  std::function<void()> onLoaded_;
};

// A manager that names a record type of its own instead of its base's.
class ShelfByName final : public BaseDataManager<PiggyBankData> {
 public:
  using BaseDataManager::BaseDataManager;
  // Disagrees with the template argument on purpose: the base says PiggyBankData, this says
  // ShelfData, and the record delivered must follow this answer.
  const reflect::TypeInfo& GetDataType() const override { return reflect::TypeOf<ShelfData>(); }
  // Keeps the pointer as it arrives, without a cast to the base's record type, so a test can check
  // its real class.
  void InitializeData(std::shared_ptr<core::IUserData> userData) override { received = userData; }
  std::shared_ptr<core::IUserData> received;
};

class MasterData : public SavedDataFixture {
 protected:
  // Declaration order matters here: store refers to prefs, and master to bus, store and
  // blueprints. Members are destroyed in reverse, so each one goes before what it refers to.
  storage::PreferenceStore prefs{file};
  PreferenceLocalDataServices store{logService, prefs};
  di::SignalBus bus;
  CountingBlueprints blueprints;
  MasterDataManager master{bus, store, blueprints};
  int readySignals = 0;
  Subscription ready;
  std::vector<std::string> order;

  void SetUp() override {
    // The signal is declared before the subscription to it and before any test can fire it.
    bus.DeclareSignal<core::MasterDataReadySignal>();
    ready = bus.Subscribe<core::MasterDataReadySignal>([&] { ++readySignals; });
  }
  // Counts the log entries that report a load of this key; each match adds 1. A result of 1 with
  // several managers shows that they shared a single load.
  int LoadedLines(const std::string& key) {
    int n = 0;
    for (const auto& e : log.Entries())
      n += e.message.find("Loaded " + key) != std::string::npos;
    return n;
  }
};

TEST_F(MasterData, WithNoManagersItStillLoadsTheBlueprintsAndBecomesReady) {
  auto task = master.InitializeData();
  // No frame has been stepped, so start-up has to complete within the call itself.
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
  // The shelf comes last because it registered last; the four managers of one type keep their own
  // order too.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d", "shelf"}));
  EXPECT_EQ(a.Data().get(), d.Data().get());
  EXPECT_EQ(LoadedLines("LD-PiggyBankData"), 1);
  // Both the queue of waiting managers and the table of running loads have to be empty once the
  // hand-over is over.
  EXPECT_TRUE(master.PreloadUserDataTypes().empty());
  EXPECT_TRUE(master.LoadingUserDataTasks().empty());
}

TEST_F(MasterData, AManagerMadeAfterReadyGetsItsRecordAFrameLater) {
  Recorder<PiggyBankData> early(master, order, "early");
  master.InitializeData().GetResult();
  Recorder<PiggyBankData> late(master, order, "late");
  // Registration after ready does not deliver within the constructor; the record comes with the
  // next step of the host.
  EXPECT_EQ(late.Data(), nullptr);
  host.Step(0.016f);
  EXPECT_EQ(late.Data().get(), early.Data().get());
}

TEST_F(MasterData, AManagerGoneBeforeItsRecordArrivesIsLeftAlone) {
  // Ready is reached first, so the manager below takes the late path, and its scope ends before
  // the frame that would serve it.
  master.InitializeData().GetResult();
  { Recorder<PiggyBankData> shortLived(master, order, "short"); }
  host.Step(0.016f);  // would hand the record to a destroyed manager
  EXPECT_TRUE(order.empty());
}

TEST_F(MasterData, AnUnreadableRecordIsKeptAsideAndTheGameStartsWithAFreshOne) {
  // Truncated JSON, put in place before start-up so that the load of this record fails.
  prefs.SetString("LD-PiggyBankData", "{broken");
  Recorder<ShelfData> shelf(master, order, "shelf");
  Recorder<PiggyBankData> bank(master, order, "bank");
  auto task = master.InitializeData();
  ASSERT_TRUE(task.IsDone());
  EXPECT_NO_THROW(task.GetResult());
  EXPECT_EQ(readySignals, 1);
  EXPECT_EQ(master.IsReady().Status(), async::CompletionStatus::Succeeded);
  // The failed read changes nothing in the order: the shelf registered first and is served first.
  EXPECT_EQ(order, (std::vector<std::string>{"shelf", "bank"}));
  ASSERT_NE(bank.Data(), nullptr);
  // One initialisation means that the record was built with first-run defaults, not read from the
  // broken text.
  EXPECT_EQ(bank.Data()->inits, 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Failed to load data LD-PiggyBankData"));
  store.SaveAll().GetResult();
  EXPECT_EQ(prefs.GetString("LD-PiggyBankData.unreadable-20260101T000000Z-1"), "{broken");
}

TEST_F(MasterData, GetWaitsForStartUpAndSharesTheInstanceLoadedThen) {
  Recorder<PiggyBankData> bank(master, order, "bank");
  // Asked for before start-up, the record stays pending; InitializeData completes the task without
  // a frame being stepped.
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
  // Even a save of everything leaves no key for this type, though its manager did receive a
  // record.
  EXPECT_FALSE(prefs.HasKey("LD-SessionNotes"));
}

TEST_F(MasterData, ManagersMadeDuringTheHandOverGetTheirRecordsToo) {
  std::vector<std::unique_ptr<Recorder<PiggyBankData>>> sameType;
  std::unique_ptr<Recorder<ShelfData>> otherType;
  // The containers are declared before the maker, so they outlive the callback that refers to
  // them.
  Hook<PiggyBankData> maker(master, [&] {
    // Enough registrations to make the queue grow while it is walked.
    for (int i = 0; i < 16; ++i)
      sameType.push_back(std::make_unique<Recorder<PiggyBankData>>(master, order, "same"));
    otherType = std::make_unique<Recorder<ShelfData>>(master, order, "other");
  });
  master.InitializeData().GetResult();
  EXPECT_EQ(master.IsReady().Status(), async::CompletionStatus::Succeeded);
  // The list holds 16 entries and not 17: the 16 managers of the loaded type are served within the
  // same hand-over, while the one for ShelfData still waits.
  EXPECT_EQ(order.size(), 16u);  // the loaded type at once
  EXPECT_EQ(sameType.back()->Data().get(), maker.Data().get());
  EXPECT_TRUE(master.PreloadUserDataTypes().empty());
  host.Step(0.016f);  // a type that was not loaded arrives a frame later
  ASSERT_NE(otherType->Data(), nullptr);
  EXPECT_EQ(order.back(), "other");
}

TEST_F(MasterData, AManagerDestroyedWhileQueuedLeavesTheQueue) {
  auto doomed = std::make_unique<Recorder<PiggyBankData>>(master, order, "doomed");
  std::unique_ptr<Recorder<ShelfData>> victim;
  // The victim is captured by reference and is still empty here; it is filled on the next line,
  // and the callback destroys it during the hand-over.
  Hook<PiggyBankData> killer(master, [&] { victim.reset(); });
  victim = std::make_unique<Recorder<ShelfData>>(master, order, "victim");
  Recorder<ShelfData> after(master, order, "after");
  doomed.reset();
  // Four managers registered, and the destroyed one took itself out, which leaves killer, victim
  // and after.
  EXPECT_EQ(master.PreloadUserDataTypes().size(), 3u);
  // The killer runs first (the doomed one left the queue), then the victim's slot is skipped.
  master.InitializeData().GetResult();
  EXPECT_EQ(order, (std::vector<std::string>{"after"}));
  EXPECT_EQ(master.IsReady().Status(), async::CompletionStatus::Succeeded);
}

TEST_F(MasterData, AFailureOfAnyKindDuringTheHandOverStillFiresReady) {
  // Not derived from std::exception, so a handler for that class alone would let it pass.
  struct NotAStandardError {};
  Hook<PiggyBankData> thrower(master, [] { throw NotAStandardError{}; });
  Recorder<ShelfData> after(master, order, "after");
  auto task = master.InitializeData();
  ASSERT_TRUE(task.IsDone());
  // The task ends normally although the hand-over failed; the failure is visible in the status of
  // IsReady and in one logged exception.
  EXPECT_NO_THROW(task.GetResult());
  EXPECT_EQ(readySignals, 1);
  EXPECT_EQ(master.IsReady().Status(), async::CompletionStatus::Faulted);
  EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
  EXPECT_TRUE(order.empty());
  // Neither manager leaves the queue: the thrower did not finish, and the one behind it was never
  // reached.
  EXPECT_EQ(master.PreloadUserDataTypes().size(), 2u);
}

TEST_F(MasterData, TheRecordTypeAManagerNamesIsHonouredBeforeAndAfterReady) {
  ShelfByName early(master);
  master.InitializeData().GetResult();
  EXPECT_NE(std::dynamic_pointer_cast<ShelfData>(early.received), nullptr);
  ShelfByName late(master);
  host.Step(0.016f);
  EXPECT_NE(std::dynamic_pointer_cast<ShelfData>(late.received), nullptr);
  // The late manager is given the instance loaded at start-up, not a second ShelfData.
  EXPECT_EQ(late.received.get(), early.received.get());
}

}  // namespace
}  // namespace zorrel::data
