// The `zorrel` host program: builds the game's project context, boots the first scene of the
// build list ("Init"), whose start-up loads the saved records and the blueprint tables and then
// the game scene, and steps the game at a fixed frame rate on a stepped clock, so a run with the
// same options plays the same frames. It says where the preference file is and what it held,
// when start-up finished, and one summary line when it stops; the records are saved on the way
// out, so the next run finds them.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/HostCommandLine.h"
#include "core/startup/GameLoading.h"
#include "platform/di/Context.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/storage/PreferenceStore.h"
#include "scene/installers/GameProjectInstaller.h"

namespace {

// One line of the host's own report, in order with the game's log on the other stream.
void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string DescribeSavedRecords(const zorrel::storage::PreferenceStore& store) {
  const std::vector<std::string> keys = store.Keys();
  return fmt::format("zorrel: preferences in {}: {}", store.File().string(),
                     keys.empty() ? std::string("nothing saved yet")
                                  : fmt::format("{} saved records found ({})", keys.size(),
                                                fmt::join(keys, ", ")));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zorrel;
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const app::HostCommandLine options = app::ParseHostCommandLine(args, error);
  if (!error.empty()) {
    std::fprintf(stderr, "zorrel: %s\n\n%s", error.c_str(), app::HostUsage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::HostUsage().c_str(), stdout);
    return 0;
  }

  // Real time moves with the frames; the calendar starts at the machine's present.
  engine::FakeClock clock;
  clock.SetUtc(std::chrono::system_clock::now());
  const float dt = 1.0f / static_cast<float>(options.frameRate);
  engine::Host host({.fixedDeltaTime = 0.02f,
                     .seed = options.seed,
                     .dataPath = options.data,
                     .preferencesFile = options.prefs,
                     .clock = &clock});
  engine::Time::SetTargetFrameRate(options.frameRate);

  if (engine::SceneManager::sceneCountInBuildSettings() == 0) {
    std::fprintf(stderr, "zorrel: no scenes in %s\n",
                 (options.data / "Scenes" / "build.json").string().c_str());
    return 1;
  }
  try {
    di::ProjectContext::Create<scene::GameProjectInstaller>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorrel: the game's services could not be started: %s\n", e.what());
    return 1;
  }
  Say(DescribeSavedRecords(
      di::ProjectContext::Current().container().Resolve<storage::PreferenceStore>()));

  long ran = 0;
  bool startedUp = false;
  const Subscription startUp = core::GameLoading::OnLoadingFinished().Subscribe([&] {
    startedUp = true;
    Say(
        fmt::format("zorrel: start-up finished after {} frames, {:.3f} s of game time; scene '{}' "
                    "is running",
                    ran + 1, engine::Time::unscaledTimeAsDouble(),
                    engine::SceneManager::GetActiveScene().name()));
  });

  const std::string first = engine::SceneManager::GetSceneNameByBuildIndex(0);
  engine::SceneManager::LoadScene(0);
  if (engine::SceneManager::GetActiveScene().name() != first) {
    std::fprintf(stderr, "zorrel: the scene '%s' could not be started\n", first.c_str());
    return 1;
  }

  const long frames = options.frames.value_or(options.seconds ? -1 : 600);
  while (!host.quitRequested()) {
    if (frames >= 0 && ran >= frames)
      break;
    // Unscaled, so a game that pauses time still ends.
    if (options.seconds && engine::Time::unscaledTimeAsDouble() + 1e-9 >= *options.seconds)
      break;
    clock.Advance(dt);
    host.Step(dt);
    ++ran;
  }
  host.Quit();
  Say(fmt::format("zorrel: {} frames, {:.3f} s of game time, {} scenes loaded", ran,
                  engine::Time::timeAsDouble(), engine::SceneManager::loadedSceneTotal()));
  if (!startedUp) {
    std::fprintf(stderr, "zorrel: start-up did not finish within the run\n");
    return 1;
  }
  return 0;
}
