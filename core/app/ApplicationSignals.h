// The two application signals: the game went to the background or came back, and, on coming
// back, how long it was away. Declared on the project's signal bus and fired by the pause and
// quit service; the attribution handler hears the first, the interstitial pacing and the
// countdown widgets the second.
#pragma once

#include <chrono>

namespace zorrel::core {

class ApplicationPauseSignal {
 public:
  explicit ApplicationPauseSignal(bool pauseStatus = false) : PauseStatus(pauseStatus) {}
  // True when the game goes into the background, false when it comes back.
  bool PauseStatus;
};

class UpdateTimeAfterFocusSignal {
 public:
  // Seconds, with fraction, that the game spent in the background.
  double MinimizeTime = 0;
};

// Time away between a pause and a resume, measured on the UTC clock so that a daylight-saving
// change does not add or remove an hour, and never negative, so that a clock set back does not
// take time off a countdown.
inline double SecondsAway(std::chrono::system_clock::time_point pausedAtUtc,
                          std::chrono::system_clock::time_point resumedAtUtc) {
  const double seconds = std::chrono::duration<double>(resumedAtUtc - pausedAtUtc).count();
  return seconds > 0 ? seconds : 0;
}

}  // namespace zorrel::core
