/*
 * Static reads and writes all go through one TimeState owned by the current Host, so switching
 * hosts switches every clock at once.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Host.h"

namespace zorrel::engine {
namespace {
TimeState& State() {
  return Host::Current().time();
}
}  // namespace

float Time::deltaTime() {
  const TimeState& t = State();
  // Code shared by both kinds of step can read one value: with a 0.02 fixed step inside a 0.016
  // frame, it gets 0.02.
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
  return State().unscaledDeltaTime;
}
float Time::time() {
  return static_cast<float>(State().time);
}
double Time::timeAsDouble() {
  return State().time;
}
float Time::unscaledTime() {
  return static_cast<float>(State().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
  return State().unscaledTime;
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(State().realtimeSinceStartup);
}
double Time::realtimeSinceStartupAsDouble() {
  return State().realtimeSinceStartup;
}
float Time::timeScale() {
  return State().timeScale;
}
void Time::SetTimeScale(float scale) {
  // Negative scales become 0, so the stored scale cannot run time backwards: -1 stores 0, 0.5
  // stays 0.5.
  State().timeScale = scale < 0 ? 0 : scale;
}
float Time::fixedDeltaTime() {
  return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
  State().fixedDeltaTime = step;
}
std::int64_t Time::frameCount() {
  return State().frameCount;
}
int Time::targetFrameRate() {
  return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int rate) {
  State().targetFrameRate = rate;
}

}  // namespace zorrel::engine
