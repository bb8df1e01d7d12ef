/*
 * Times loading steps on the host's real-time clock: StartTrack notes a start, EndTrack turns it
 * into a duration, and GenReport reads the durations out. The maps sit in a State fetched from the
 * current host, while the main thread's id is a process-wide atomic that StartTrack and Clear
 * overwrite. An EndTrack on another thread only posts the work, so its end time is read when the
 * posted call runs.
 */
#include "core/app/LoadingTimeTracker.h"

#include <atomic>
#include <exception>
#include <iterator>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"

namespace zorrel::core {

namespace {

// The thread that starts tracking is the main thread; EndTrack from any other is posted there.
std::atomic<std::thread::id> g_mainThread;

float Now() {
  return static_cast<float>(engine::Host::Current().clock().RealtimeSinceStartup());
}

}  // namespace

const char* ToString(LoadTime action) {
  static constexpr const char* kNames[] = {
      "Login",         "LoadUserData",     "ReadUserData",     "LoadBlueprint",
      "ReadBlueprint", "LoadLocalization", "ReadLocalization", "InitS3Bundle",
      "LoadBundle",    "LoadConfig",       "LoadScene",        "Total"};
  // The names follow the enum's numeric order. A negative value wraps to a huge index and so also
  // ends as "Unknown".
  const auto index = static_cast<std::size_t>(action);
  return index < std::size(kNames) ? kNames[index] : "Unknown";
}

LoadingTimeTracker::State& LoadingTimeTracker::Current() {
  return engine::Host::Current().Get<State>();
}

void LoadingTimeTracker::StartTrack(LoadTime action) {
  g_mainThread = std::this_thread::get_id();
  try {
    State& state = Current();
    // try_emplace leaves an existing start untouched, so a false `added` means a restart and the
    // new time is written by hand.
    const auto [it, added] = state.StartTracker.try_emplace(action, Now());
    if (!added) {
      it->second = Now();
      engine::Debug::LogError(fmt::format("[ERROR] Already tracking {0}", ToString(action)));
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(e.what());
  }
}

void LoadingTimeTracker::EndTrack(LoadTime action) {
  if (std::this_thread::get_id() != g_mainThread.load()) {
    engine::Host::Current().Post([action] { EndTrackOnMainThread(action); });
    return;
  }
  EndTrackOnMainThread(action);
}

void LoadingTimeTracker::EndTrackOnMainThread(LoadTime action) {
  State& state = Current();
  // The start entry stays after the end, so the TimeTracker check is what keeps the first duration
  // when an action ends twice.
  const auto start = state.StartTracker.find(action);
  if (start == state.StartTracker.end() || state.TimeTracker.contains(action))
    return;
  const float now = Now();
  float pause = 0;
  // Pause i runs from StartPauseTime[i] to EndPauseTime[i], and the loop stops at the first end
  // later than now, so the ends must be in ascending order. With a start at 2, a pause from 4 to 7
  // and now at 10, pause is 3 and the duration 5.
  for (std::size_t i = 0; i < state.EndPauseTime.size() && now >= state.EndPauseTime[i]; ++i) {
    if (i >= state.StartPauseTime.size()) {
      engine::Debug::LogError(fmt::format("Error here: {0} {1} {2}", i,
                                          nlohmann::json(state.StartPauseTime).dump(),
                                          nlohmann::json(state.EndPauseTime).dump()));
      break;
    }
    pause += state.EndPauseTime[i] - state.StartPauseTime[i];
  }
  const float duration = now - start->second - pause;
  engine::Debug::LogError(fmt::format("{0} takes {1} {2} -> {3}, totalPauseTime={4}",
                                      ToString(action), duration, start->second, now, pause));
  state.TimeTracker[action] = duration;
}

void LoadingTimeTracker::Clear() {
  g_mainThread = std::this_thread::get_id();
  Current() = State{};
}

std::map<std::string, long long> LoadingTimeTracker::GenReport() {
  std::map<std::string, long long> report;
  for (const auto& [action, seconds] : Current().TimeTracker) {
    std::string name = ToString(action);
    for (char& c : name) {
      if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
    }
    // The cast drops the fraction: 1.2345 seconds is reported as 1234.
    report[name] = static_cast<long long>(seconds * 1000.0f);
  }
  return report;
}

}  // namespace zorrel::core
