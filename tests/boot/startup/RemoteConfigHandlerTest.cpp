/*
 * Checks the gate that holds start-up until the remote configuration answers or a time-out passes,
 * and that pins the blueprint version of the first start for later ones. Start() plays one start
 * of the game: it rebuilds the store, the records and the handler over the same preference file,
 * so what one start saved is what the next one reads. `completions` counts how often start-up was
 * told to go on; one start must add exactly one.
 */
#include "boot/startup/RemoteConfigHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boot/startup/RemoteConfigData.h"
#include "core/logging/LogService.h"
#include "data/blueprint/BlueprintConfig.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/RemoteConfigService.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/HostFixture.h"

namespace zorrel::core::testing {
namespace {

constexpr const char* kRecordKey = "LD-RemoteConfigData";

class RemoteConfigGate : public zorrel::testing::HostFixture {
 protected:
  RemoteConfigGate() {
    // The remote service never answers unless a test makes it.
    host().Get<sdk::SdkSettings>().remoteConfig.answers = false;
    blueprints.currentBlueprintVersion = "2.3.0";
  }
  // One start of the game on this installation's preference file.
  void Start(float timeout = 5) {
    // The handler is built over the records and the records over the store, so they are taken down
    // in that order before the store is replaced.
    handler.reset();
    records.reset();
    prefs = std::make_unique<storage::PreferenceStore>(PrefsFile());
    records = std::make_unique<data::PreferenceLocalDataServices>(logService, *prefs);
    handler = std::make_unique<boot::RemoteConfigHandler>(*records, remote(), blueprints);
    handler->Initialize();
    handler->SetupConfig(timeout, [this] { ++completions; });
  }
  std::filesystem::path PrefsFile() const { return TempDir() / "prefs.json"; }
  // Opens a second store on the file, so it shows what has been written out and not what `prefs`
  // still holds in memory.
  std::string Stored() { return storage::PreferenceStore(PrefsFile()).GetString(kRecordKey); }
  sdk::RemoteConfigService& remote() { return sdk::RemoteConfigService::Of(host()); }

  LogService logService;
  data::BlueprintConfig blueprints;
  std::unique_ptr<storage::PreferenceStore> prefs;
  std::unique_ptr<data::PreferenceLocalDataServices> records;
  std::unique_ptr<boot::RemoteConfigHandler> handler;
  int completions = 0;
};

TEST_F(RemoteConfigGate, FirstStartWithoutAnAnswerGoesOnAfterTheTimeOutAndPinsTheVersion) {
  Start(1.0f);
  // 0.95 s is just short of the time-out of 1 s, and another 0.1 s takes the total to 1.05 s, just
  // past it.
  StepSeconds(0.95f);
  EXPECT_EQ(completions, 0);
  StepSeconds(0.1f);
  EXPECT_EQ(completions, 1);
  // The forced save ran before the flag was set; save-all carries the flag.
  EXPECT_NE(Stored().find("\"BlueprintVersion\":\"2.3.0\""), std::string::npos) << Stored();
  EXPECT_NE(Stored().find("\"IsRemoteConfigInitialized\":false"), std::string::npos) << Stored();
  // The ad settings beside them go out at their defaults.
  EXPECT_NE(Stored().find("\"UiRewardVideoPlacementSetting\":{\"firstDelay\":0.0,\"showDelay\":0.0,"
                          "\"showDuration\":0.0,\"unlockedLevelsToReward\":[]}}"),
            std::string::npos)
      << Stored();
  records->SaveAll().Forget();
  EXPECT_NE(Stored().find("\"IsRemoteConfigInitialized\":true"), std::string::npos) << Stored();
}

// The answer and the time-out both lead to the same callback, so whichever comes second must find
// the gate already passed. The 2 s run well beyond the time-out of 1 s.
TEST_F(RemoteConfigGate, AnswerBeforeTheTimeOutStartsAtOnceAndTheTimeOutAddsNothing) {
  Start(1.0f);
  Step();
  remote().OnConfigUpdated.Invoke();
  EXPECT_EQ(completions, 1);
  StepSeconds(2.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(RemoteConfigGate, LaterStartGoesOnAtOnceAndRestoresThePinnedVersion) {
  Start(1.0f);
  StepSeconds(1.1f);
  // Needed for the second start to count as a later one: the save made at the time-out still holds
  // the flag as false.
  records->SaveAll().Forget();
  completions = 0;

  blueprints.currentBlueprintVersion = "9.9.9";  // a newer build ships other tables
  Start(1.0f);
  // Checked with no step after Start, so the callback has to run inside SetupConfig.
  EXPECT_EQ(completions, 1) << "no wait on a later start";
  EXPECT_EQ(blueprints.currentBlueprintVersion, "2.3.0");
  EXPECT_FALSE(remote().OnConfigUpdated.HasSubscribers());
}

TEST_F(RemoteConfigGate, UnreadableSavedStateStillLetsStartUpGoOn) {
  {
    storage::PreferenceStore broken(PrefsFile());
    broken.SetString(kRecordKey, "{ not json");
    // The text has to be in the file before Start opens its own store on it. The start then
    // behaves like a first one and goes on after the time-out.
    broken.Flush();
  }
  engine::LogCapture capture;
  Start(1.0f);
  StepSeconds(1.1f);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace zorrel::core::testing
