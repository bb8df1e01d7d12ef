/*
 * Drives MinimizeAppService by calling its pause and quit handlers directly, with a fake clock and
 * a real preference store. A pause or a quit saves all records; a resume fires a signal carrying
 * the seconds spent away. The fixture wires the service by hand and writes each signal it hears
 * into one list, so the tests can check order and values together. The last test makes the flush
 * fail and checks that the changes survive it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/app/ApplicationSignals.h"
#include "core/logging/LogService.h"
#include "data/records/MinimizeAppService.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/data/records/SavedDataFixture.h"
#include "tests/data/records/TestRecords.h"

namespace zorrel::data {
namespace {

class MinimizeApp : public SavedDataFixture {
 protected:
  storage::PreferenceStore prefs{file};
  PreferenceLocalDataServices store{logService, prefs};
  di::SignalBus bus;
  // Both signals write to the same list, so their relative order can be compared as well.
  std::vector<std::string> heard;
  Subscription pauses, returns;
  MinimizeAppService* service = nullptr;

  void SetUp() override {
    bus.DeclareSignal<core::ApplicationPauseSignal>();
    bus.DeclareSignal<core::UpdateTimeAfterFocusSignal>();
    pauses =
        bus.Subscribe<core::ApplicationPauseSignal>([&](const core::ApplicationPauseSignal& s) {
          heard.push_back(s.PauseStatus ? "paused" : "resumed");
        });
    returns = bus.Subscribe<core::UpdateTimeAfterFocusSignal>(
        [&](const core::UpdateTimeAfterFocusSignal& s) {
          heard.push_back("away " + std::to_string(s.MinimizeTime));
        });
    service = &engine::GameObject::Create("MinimizeAppService").AddComponent<MinimizeAppService>();
    // Set by hand, since no container builds the service here; both must be in place before a
    // handler is called.
    service->signalBus = &bus;
    service->handleLocalDataServices = &store;
  }
};

TEST_F(MinimizeApp, PauseSavesEverythingAndResumeReportsTheTimeAway) {
  auto task = store.Load<PiggyBankData>();
  task.GetResult()->Coins = 77;
  service->OnApplicationPause(true);
  // Opens a second store on the same file, so the text compared is what reached the disk, not what
  // the first store holds in memory.
  EXPECT_EQ(storage::PreferenceStore(file).GetString("LD-PiggyBankData"),
            R"({"Coins":77,"Items":{},"Rewards":[]})");
  clock.Advance(90.5);
  service->OnApplicationPause(false);
  // The resume is announced before the time away. std::to_string prints a floating-point value
  // with six decimals, so 90.5 reads 90.500000.
  EXPECT_EQ(heard, (std::vector<std::string>{"paused", "resumed", "away 90.500000"}));
}

TEST_F(MinimizeApp, TimeAwayIsNeverNegativeWhenTheClockIsSetBack) {
  service->OnApplicationPause(true);
  // The clock goes back an hour during the pause, so a plain difference would be about -3600; the
  // reported value stops at zero.
  clock.ShiftUtc(-3600);
  service->OnApplicationPause(false);
  EXPECT_EQ(heard.back(), "away 0.000000");
}

TEST_F(MinimizeApp, AResumeBeforeAnyPauseCountsFromTheServiceCreation) {
  clock.Advance(12);
  service->OnApplicationPause(false);
  EXPECT_EQ(heard.back(), "away 12.000000");
}

TEST_F(MinimizeApp, QuittingSavesEverything) {
  store.Load<ShelfData>().GetResult()->Slots = 5;
  service->OnApplicationQuit();
  EXPECT_EQ(storage::PreferenceStore(file).GetString("LD-ShelfData"), R"({"Slots":5})");
}

TEST_F(MinimizeApp, ASaveThatFailsSaysSoAndKeepsTheChangesForTheNextSave) {
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "pause");
    // Each round needs its own value, 6 and then 8, because the first round's change is flushed at
    // its end and the second must have something new to save.
    store.Load<ShelfData>().GetResult()->Slots = quit ? 8 : 6;
    // Throws once the temporary file is written, so the save breaks off partway through the flush.
    prefs.SetFlushHook([](storage::FlushStep step) {
      if (step == storage::FlushStep::TemporaryWritten)
        throw storage::StorageError("cannot write " + std::string("prefs.json: disk full"));
    });
    engine::LogCapture log;
    if (quit) {
      service->OnApplicationQuit();
    } else {
      service->OnApplicationPause(true);
    }
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, std::string("[MinimizeAppService] The save at ") +
                                                 (quit ? "quit" : "pause") +
                                                 " failed: cannot write prefs.json: disk full"));
    // The service has to consume the failed save's exception itself; one left in the task would be
    // reported as unobserved.
    EXPECT_FALSE(log.Contains("Unobserved"));
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    // With the hook gone the same pending change can be flushed, which proves that the failed save
    // did not drop it.
    prefs.SetFlushHook(nullptr);
    prefs.Flush();
    EXPECT_EQ(storage::PreferenceStore(file).GetString("LD-ShelfData"),
              quit ? R"({"Slots":8})" : R"({"Slots":6})");
  }
}

}  // namespace
}  // namespace zorrel::data
