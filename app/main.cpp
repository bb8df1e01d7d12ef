// The `zorrel` host program: boots the first scene of the build list ("Init") and steps the
// game at a fixed frame rate on a stepped clock, so a run with the same options plays the same
// frames. Prints one summary line when it stops.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/HostCommandLine.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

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
  const std::string first = engine::SceneManager::GetSceneNameByBuildIndex(0);
  engine::SceneManager::LoadScene(0);
  if (engine::SceneManager::GetActiveScene().name() != first) {
    std::fprintf(stderr, "zorrel: the scene '%s' could not be started\n", first.c_str());
    return 1;
  }

  const long frames = options.frames.value_or(options.seconds ? -1 : 600);
  long ran = 0;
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
  std::printf("%s\n",
              fmt::format("zorrel: {} frames, {:.3f} s of game time, {} scenes loaded", ran,
                          engine::Time::timeAsDouble(), engine::SceneManager::loadedSceneTotal())
                  .c_str());
  return 0;
}
