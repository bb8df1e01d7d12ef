// Engine time of the current run: scaled and unscaled frame time, real time from the clock,
// the time scale, the fixed step and the frame count. Static access reads the current Host.
#pragma once

#include <cstdint>

namespace zorrel::engine {

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0;
  std::int64_t frameCount = 0;
  int targetFrameRate = -1;
  bool inFixedStep = false;
};

class Time {
 public:
  // During a fixed step, deltaTime reads the fixed step (as an engine does).
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static std::int64_t frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int rate);
};

}  // namespace zorrel::engine
