// A run of the game with its saved data and master data: the HostFixture's run, the captured
// log, the record store over a preference file in the test's folder, the signal bus, and the
// master data manager over blueprint tables that load at once and hold nothing (a test reads
// the tables it needs itself).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/logging/LogService.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/master/MasterDataManager.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "platform/async/Task.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/HostFixture.h"

namespace zorrel::testing {

class NoBlueprints final : public data::BlueprintReaderManager {
 public:
  async::Task<> LoadBlueprint() override { co_return; }
};

class MasterDataFixture : public HostFixture {
 protected:
  explicit MasterDataFixture(engine::HostOptions options = {}) : HostFixture(options) {}

  // How many logged lines hold `part`.
  int Logged(std::string_view part) const {
    int n = 0;
    for (const auto& entry : log.Entries())
      n += entry.message.find(part) != std::string::npos;
    return n;
  }

  std::filesystem::path file = TempDir() / "prefs";
  engine::LogCapture log;
  core::LogService logService;
  storage::PreferenceStore prefs{file};
  data::PreferenceLocalDataServices store{logService, prefs};
  di::SignalBus bus;
  NoBlueprints blueprints;
  data::MasterDataManager master{bus, store, blueprints};
};

}  // namespace zorrel::testing
