// Measures how long the steps of loading take (real seconds since start, less any time spent
// paused) and reports them in milliseconds. State lives with the run, so each run starts clean.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zorrel::core {

enum class LoadTime {
  Login = 0,
  LoadUserData = 1,
  ReadUserData = 2,
  LoadBlueprint = 3,
  ReadBlueprint = 4,
  LoadLocalization = 5,
  ReadLocalization = 6,
  InitS3Bundle = 7,
  LoadBundle = 8,
  LoadConfig = 9,
  LoadScene = 10,
  Total = 11,
};

const char* ToString(LoadTime action);

class LoadingTimeTracker {
 public:
  struct State {
    std::map<LoadTime, float> TimeTracker;
    std::map<LoadTime, float> StartTracker;
    std::vector<float> StartPauseTime;
    std::vector<float> EndPauseTime;
    bool SentAnalytics = false;
  };

  // The tracker of the current run.
  static State& Current();

  // Starts (or, logging an error, restarts) timing the action.
  static void StartTrack(LoadTime action);
  // Stores the action's duration, once; ignored for an action that was never started. Called
  // off the main thread, it hands the work to the main thread.
  static void EndTrack(LoadTime action);
  static void Clear();
  // Each measured action's name in lower case to its duration in whole milliseconds.
  static std::map<std::string, long long> GenReport();

 private:
  static void EndTrackOnMainThread(LoadTime action);
};

}  // namespace zorrel::core
