// Feeds outside input to the player's saves: the preference file as the store opens it, with
// the saved records then loaded from it, and a saved record's text on its own. The first byte
// picks which one; the rest is the input. Every failure must be a clear exception or a record
// set aside, never a crash, a hang or unbounded memory.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boot/startup/RemoteConfigData.h"
#include "core/logging/LogService.h"
#include "core/sound/SoundSetting.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/storage/PreferenceStore.h"

namespace {

using namespace zorrel;

struct World {
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  core::LogService log;
  std::filesystem::path folder;
  World() {
    engine::Debug::SetSink([](engine::LogType, std::string_view) {});
    char name[] = "/tmp/zorrel-fuzz-records-XXXXXX";
    folder = ::mkdtemp(name);
  }
  ~World() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;
};

World& TheWorld() {
  static World world;
  return world;
}

const std::vector<const reflect::TypeInfo*>& RecordTypes() {
  static const std::vector<const reflect::TypeInfo*> types = {
      &reflect::TypeOf<core::SoundSetting>(), &reflect::TypeOf<core::RemoteConfigData>()};
  return types;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  World& world = TheWorld();
  const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    if ((data[0] & 1) == 0) {
      const std::filesystem::path file = world.folder / "prefs.json";
      std::ofstream(file, std::ios::binary | std::ios::trunc) << body;
      storage::PreferenceStore store(file);
      data::PreferenceLocalDataServices records(world.log, store);
      (void)records.Load(RecordTypes()).GetResult();
    } else {
      storage::PreferenceStore store(world.folder / "never-written.json");
      data::PreferenceLocalDataServices records(world.log, store);
      (void)records.InternalLoad("LD-SoundSetting", body, *RecordTypes()[0]);
      (void)records.InternalLoad("LD-RemoteConfigData", body, *RecordTypes()[1]);
    }
  } catch (const std::exception&) {
  }
  return 0;
}
