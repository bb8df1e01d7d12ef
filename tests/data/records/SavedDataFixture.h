// What a saved-data test stands on: a Host on a fake clock, the captured log, the game's log
// service and a preference file of the test's own, in a folder that goes when the test ends
// (with the backup and lock files the store keeps beside it).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "core/logging/LogService.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "tests/support/TempFolder.h"

namespace zorrel::data {

class SavedDataFixture : public ::testing::Test {
 protected:
  testing::TempFolder folder{"saved-data"};
  std::filesystem::path file = folder / "prefs.json";
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  engine::LogCapture log;
  core::LogService logService;
};

}  // namespace zorrel::data
