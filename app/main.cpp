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
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/HostCommandLine.h"
#include "app/HostLog.h"
#include "app/PlayRunner.h"
#include "app/PlayScript.h"
#include "app/PlaySummary.h"
#include "boot/installers/GameProjectInstaller.h"
#include "boot/startup/GameLoading.h"
#include "data/records/MinimizeAppService.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/reflect/DateTime.h"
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

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error))
    return true;
  // Neither may be there yet: compare where they would be.
  const std::filesystem::path left = std::filesystem::weakly_canonical(a, error);
  if (error)
    return false;
  const std::filesystem::path right = std::filesystem::weakly_canonical(b, error);
  return !error && left == right;
}

// The file of the preference store that a summary would be written over, if any: the file (and
// the one its link names), the backup beside it and its lock.
std::string SummaryOverSavedGame(const std::filesystem::path& summary,
                                 const std::filesystem::path& prefs) {
  using zorrel::storage::PreferenceStore;
  try {
    const PreferenceStore::Files kept = PreferenceStore::FilesOf(prefs);
    const std::filesystem::path written = PreferenceStore::FilesOf(summary).target;
    for (const std::filesystem::path* file : {&kept.file, &kept.target, &kept.backup, &kept.lock}) {
      if (SameFile(written, *file))
        return file->string();
    }
  } catch (const zorrel::storage::StorageError&) {
    // A link that cannot be followed: the store refuses it at start, and a summary over one
    // cannot be written, so neither lands on the saved game.
  }
  return {};
}

// Writes the summary; false (having said why) when it could not be written whole.
bool WriteSummary(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();  // a full disk shows only when the buffer goes out
  if (out)
    return true;
  std::fprintf(stderr, "zorrel: the summary could not be written to %s\n", file.string().c_str());
  return false;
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

  // The calendar starts at the given time or the machine's present (the only read of the wall
  // clock: a run told its start plays the same every time).
  const std::chrono::system_clock::time_point start =
      options.startTime
          ? std::chrono::system_clock::time_point(std::chrono::seconds(*options.startTime))
          : std::chrono::system_clock::now();

  // A broken script, or a summary that would land on the saved game, is refused before anything
  // is loaded or saved.
  if (!options.summary.empty()) {
    if (const std::string kept = SummaryOverSavedGame(options.summary, options.prefs);
        !kept.empty()) {
      std::fprintf(stderr, "zorrel: --summary: %s would be written over %s, the saved game's\n",
                   options.summary.string().c_str(), kept.c_str());
      return 2;
    }
  }
  std::vector<app::PlayStep> script;
  if (!options.input.empty()) {
    try {
      script = app::LoadPlayScript(options.input);
      app::CheckCalendar(script, start, app::kCalendarEnd);
    } catch (const app::PlayScriptError& e) {
      std::fprintf(stderr, "zorrel: %s: %s\n", options.input.string().c_str(), e.what());
      return 2;
    }
  }

  // The game's log goes to stderr, in colour on a terminal.
  const app::HostLog log(stderr);
  HandleStopSignals();
  // Real time moves with the frames.
  engine::FakeClock clock;
  clock.SetUtc(start);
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
  bool calendarEnded = false;
  while (!host.quitRequested() && stopSignal == 0) {
    if (frames >= 0 && ran >= frames)
      break;
    if (runner) {
      runner->BeforeFrame();
      // A paused game runs no frames; the script played all it could up to its end.
      if (host.quitRequested() || runner->Paused())
        break;
      if (runner->Finished() && !options.frames && !options.seconds)
        break;
    }
    // Unscaled, so a game that pauses time still ends.
    if (options.seconds && engine::Time::unscaledTimeAsDouble() + 1e-9 >= *options.seconds)
      break;
    try {
      clock.Advance(dt);
    } catch (const std::out_of_range&) {
      calendarEnded = true;
      break;
    }
    host.Step(dt);
    ++ran;
  }
  if (calendarEnded) {
    std::fprintf(stderr, "zorrel: the game's calendar ends at %s; the run stops there\n",
                 reflect::DateTime::FromUtc(app::kCalendarEnd).ToIsoString().c_str());
  }
  app::PlaySummary summary = app::PlaySummary::Collect(
      ran, engine::Time::unscaledTimeAsDouble(),
      runner ? runner->Failures() : std::vector<std::string>{}, startedUp);
  summary.moneyCollected = collected;
  host.Quit();
  // What the save at quit could not write is not in the store, so flushing it cannot mend that.
  const data::SaveAtQuit* quitSave = host.TryGet<data::SaveAtQuit>();
  const bool saved = SaveWhatIsLeft(prefs) && (quitSave == nullptr || !quitSave->failed);
  for (const std::string& line : summary.Lines())
    Say(line);
  Say(fmt::format("zorrel: {} frames, {:.3f} s of game time, {} scenes loaded", ran,
                  engine::Time::timeAsDouble(), engine::SceneManager::loadedSceneTotal()));
  if (!options.summary.empty() && !WriteSummary(options.summary, summary.Json()))
    return 1;
  if (calendarEnded)
    return 1;
  if (!saved)
    return 1;
  if (stopSignal != 0) {
    Say(fmt::format("zorrel: stopped by signal {}; the game was saved", int{stopSignal}));
    return 128 + stopSignal;
  }
  // A run asked to play nothing (no frames, a script with nothing before its quit) is not one
  // that was too short.
  if (!startedUp && ran > 0) {
    std::fprintf(stderr, "zorrel: start-up did not finish within the run\n");
    return 1;
  }
  return 0;
}
