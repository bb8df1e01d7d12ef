/*
 * A watch's time is the seconds banked by earlier pauses plus the stretch running now. The
 * manager's owned list keeps each watch alive, while pool and activeTimers hold plain pointers to
 * them, and StartNew and Stop move a watch from one to the other.
 */
#include "services/analytics/UnScaleInGameStopWatch.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Host.h"

namespace zorrel::services {

namespace {

double RealTime() {
  return engine::Host::Current().clock().RealtimeSinceStartup();
}

}  // namespace

UnScaleInGameStopWatch::UnScaleInGameStopWatch() : runningSince(RealTime()) {}

void UnScaleInGameStopWatch::Reset() {
  banked = 0;
  runningSince = RealTime();
  isPaused = false;
}

void UnScaleInGameStopWatch::Pause() {
  // A second Pause would bank the same stretch again.
  if (isPaused)
    return;
  banked += RealTime() - runningSince;
  isPaused = true;
}

void UnScaleInGameStopWatch::Resume() {
  if (!isPaused)
    return;
  runningSince = RealTime();
  isPaused = false;
}

std::int64_t UnScaleInGameStopWatch::GetTime() const {
  // With 1.25 s banked and 0.5 s into the current stretch this gives 1750 ms; a paused watch
  // counts the bank alone.
  const double seconds = banked + (isPaused ? 0.0 : RealTime() - runningSince);
  // A hair of slack against float steps that add up to just under a whole millisecond.
  return std::int64_t(std::floor(seconds * 1000.0 + 1e-6));
}

UnScaleInGameStopWatch& UnScaleInGameStopWatchManager::StartNew() {
  UnScaleInGameStopWatch* watch = nullptr;
  if (!pool.empty()) {
    watch = pool.back();
    pool.pop_back();
  } else {
    owned.push_back(std::make_unique<UnScaleInGameStopWatch>());
    watch = owned.back().get();
  }
  // A pooled watch still holds its last time and is paused, so it needs the reset.
  watch->Reset();
  activeTimers.push_back(watch);
  return *watch;
}

std::int64_t UnScaleInGameStopWatchManager::Stop(UnScaleInGameStopWatch& stopWatch) {
  auto it = std::find(activeTimers.begin(), activeTimers.end(), &stopWatch);
  if (it == activeTimers.end())
    return stopWatch.GetTime();
  stopWatch.Pause();
  // Once off the active list, a pooled watch is not restarted when the application resumes.
  activeTimers.erase(it);
  pool.push_back(&stopWatch);
  return stopWatch.GetTime();
}

void UnScaleInGameStopWatchManager::OnApplicationPause(bool paused) {
  for (UnScaleInGameStopWatch* watch : activeTimers) {
    if (paused) {
      watch->Pause();
    } else {
      watch->Resume();
    }
  }
}

}  // namespace zorrel::services
