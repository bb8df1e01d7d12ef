// Stopwatches of real time that stand still while the application is in the background, for
// timing that leaves out the time away. Watches are pooled: a stopped one goes back to the
// manager and is handed out, reset, by the next StartNew.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace zorrel::services {

class UnScaleInGameStopWatch {
 public:
  // Running from zero.
  UnScaleInGameStopWatch();

  void Reset();
  void Pause();
  void Resume();
  bool IsPaused() const { return isPaused; }
  // Elapsed whole milliseconds of the Host's real-time clock while running.
  std::int64_t GetTime() const;

 private:
  double banked = 0;  // seconds run before the current stretch
  double runningSince = 0;
  bool isPaused = false;
};

class UnScaleInGameStopWatchManager final : public engine::Component {
 public:
  // A watch running from zero; it stays the manager's.
  UnScaleInGameStopWatch& StartNew();
  // Pauses the watch, takes it back and answers its time. A watch that is not handed out (one
  // stopped already) is left as it is and answers its time, so it never enters the pool twice.
  std::int64_t Stop(UnScaleInGameStopWatch& stopWatch);

  void OnApplicationPause(bool paused) override;

  std::size_t ActiveCount() const { return activeTimers.size(); }
  std::size_t PooledCount() const { return pool.size(); }

 private:
  std::vector<std::unique_ptr<UnScaleInGameStopWatch>> owned;
  std::vector<UnScaleInGameStopWatch*> pool;
  std::vector<UnScaleInGameStopWatch*> activeTimers;
};

}  // namespace zorrel::services
