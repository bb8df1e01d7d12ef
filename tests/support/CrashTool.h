#pragma once

// What every crash tool (tests/tools) stands on: a silent log, a host on a fake clock and the
// record store over the preference file named on its command line, and the line it prints after
// each finished save so that the test killing it knows how far it got.
#include <cstdio>
#include <string_view>

#include "core/logging/LogService.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/storage/PreferenceStore.h"

namespace zorrel::testing {

class CrashTool {
 public:
  explicit CrashTool(const char* preferenceFile) : prefs_(preferenceFile) {
    engine::Debug::SetSink([](engine::LogType, std::string_view) {});
  }

  // The preference file of a tool's command line, or null after the usage line went to stderr.
  static const char* PreferenceFile(int argc, char** argv, std::string_view tool) {
    if (argc == 2)
      return argv[1];
    std::fprintf(stderr, "usage: %.*s <preference file>\n", static_cast<int>(tool.size()),
                 tool.data());
    return nullptr;
  }

  data::PreferenceLocalDataServices& store() { return store_; }

  // Saves every record and reports the finished save on its own line.
  void SaveAll(int generation) {
    store_.SaveAll().GetResult();
    std::printf("%d\n", generation);
    std::fflush(stdout);
  }

 private:
  engine::FakeClock clock_;
  engine::Host host_{{.clock = &clock_}};
  core::LogService log_;
  storage::PreferenceStore prefs_;
  data::PreferenceLocalDataServices store_{log_, prefs_};
};

}  // namespace zorrel::testing
