// The `zorrel` host program: builds the game's project context, boots the first scene of the
// build list ("Init"), whose start-up loads the saved records and the blueprint tables and then
// the game scene, and steps the game at a fixed frame rate on a stepped clock, so a run with the
// same options plays the same frames. It says where the preference file is and what it held,
// when start-up finished, and one summary line when it stops; the records are saved on the way
// out, so the next run finds them.
#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/HostCommandLine.h"
#include "app/PlayRunner.h"
#include "app/PlayScript.h"
#include "app/PlaySummary.h"
#include "boot/installers/GameProjectInstaller.h"
#include "boot/startup/GameLoading.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/storage/PreferenceStore.h"
#include "scene/signals/ProjectSignals.h"

namespace {

// One line of the host's own report, in order with the game's log on the other stream.
void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// The signal that asked the run to end, or 0.
volatile std::sig_atomic_t stopSignal = 0;

void StopOnSignal(int signal) {
  stopSignal = signal;
}

// SIGINT and SIGTERM end the run the way quitting does; a second one ends it at once.
void HandleStopSignals() {
  struct sigaction action {};
  action.sa_handler = StopOnSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Writes what the quit's save-all could not; says why when that fails too.
bool SaveWhatIsLeft(zorrel::storage::PreferenceStore& store) {
  if (!store.HasUnsavedChanges())
    return true;
  try {
    store.Flush();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorrel: the game could not be saved to %s: %s\n",
                 store.File().string().c_str(), e.what());
    return false;
  }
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

  // A broken script is refused before anything is loaded or saved.
  std::vector<app::PlayStep> script;
  if (!options.input.empty()) {
    try {
      script = app::LoadPlayScript(options.input);
    } catch (const app::PlayScriptError& e) {
      std::fprintf(stderr, "zorrel: %s: %s\n", options.input.string().c_str(), e.what());
      return 2;
    }
  }

  HandleStopSignals();
  // Real time moves with the frames; the calendar starts at the given time or the machine's
  // present (the only read of the wall clock: a run told its start plays the same every time).
  engine::FakeClock clock;
  clock.SetUtc(options.startTime
                   ? std::chrono::system_clock::time_point(std::chrono::seconds(*options.startTime))
                   : std::chrono::system_clock::now());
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
    di::ProjectContext::Create<boot::GameProjectInstaller>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorrel: the game's services could not be started: %s\n", e.what());
    return 1;
  }
  auto& prefs = di::ProjectContext::Current().container().Resolve<storage::PreferenceStore>();
  Say(DescribeSavedRecords(prefs));

  long collected = 0;
  const Subscription collecting = di::ProjectContext::Current()
                                      .container()
                                      .Resolve<di::SignalBus>()
                                      .Subscribe<scene::MoneyCollectedSignal>(
                                          [&collected](const scene::MoneyCollectedSignal& signal) {
                                            collected += signal.Money;
                                          });

  long ran = 0;
  bool startedUp = false;
  const Subscription startUp = boot::GameLoading::OnLoadingFinished().Subscribe([&] {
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

  std::optional<app::PlayRunner> runner;
  if (!options.input.empty())
    runner.emplace(std::move(script), host, clock);
  const long frames = options.frames.value_or(options.seconds || runner ? -1 : 600);
  while (!host.quitRequested() && stopSignal == 0) {
    if (frames >= 0 && ran >= frames)
      break;
    if (runner) {
      runner->BeforeFrame();
      if (host.quitRequested())
        break;
      if (runner->Finished() && !options.frames && !options.seconds)
        break;
    }
    // Unscaled, so a game that pauses time still ends.
    if (options.seconds && engine::Time::unscaledTimeAsDouble() + 1e-9 >= *options.seconds)
      break;
    clock.Advance(dt);
    host.Step(dt);
    ++ran;
  }
  app::PlaySummary summary =
      app::PlaySummary::Collect(ran, engine::Time::unscaledTimeAsDouble(),
                                runner ? runner->Failures() : std::vector<std::string>{});
  summary.moneyCollected = collected;
  host.Quit();
  const bool saved = SaveWhatIsLeft(prefs);
  for (const std::string& line : summary.Lines())
    Say(line);
  Say(fmt::format("zorrel: {} frames, {:.3f} s of game time, {} scenes loaded", ran,
                  engine::Time::timeAsDouble(), engine::SceneManager::loadedSceneTotal()));
  if (!options.summary.empty()) {
    std::ofstream out(options.summary, std::ios::binary | std::ios::trunc);
    out << summary.Json();
    if (!out) {
      std::fprintf(stderr, "zorrel: the summary could not be written to %s\n",
                   options.summary.string().c_str());
      return 1;
    }
  }
  if (!saved)
    return 1;
  if (stopSignal != 0) {
    Say(fmt::format("zorrel: stopped by signal {}; the game was saved", int{stopSignal}));
    return 128 + stopSignal;
  }
  if (!startedUp) {
    std::fprintf(stderr, "zorrel: start-up did not finish within the run\n");
    return 1;
  }
  return 0;
}
