/*
 * Engine callbacks drive the sessions: Start and a long enough absence both lead to StartSession,
 * which makes a new id, reports the start and restarts the heartbeat wait. Update measures that
 * wait, and OnApplicationFocus measures the absence through focusOutTime. Init must run before
 * Start, as tracking goes through the pointers it stores.
 */
#include "services/analytics/SessionController.h"

#include <algorithm>

#include "core/time/TimeUtils.h"
#include "platform/engine/Host.h"
#include "platform/engine/Random.h"
#include "services/analytics/CommonEvents.h"
#include "services/analytics/DeviceInfo.h"
#include "services/analytics/IAnalyticServices.h"

namespace zorrel::services {

namespace {

double RealTime() {
  return engine::Host::Current().clock().RealtimeSinceStartup();
}

}  // namespace

void SessionController::Init(IAnalyticServices& analyticServicesParam,
                             DeviceInfo& deviceInfoParam) {
  analyticServices = &analyticServicesParam;
  deviceInfo = &deviceInfoParam;
}

void SessionController::Start() {
  StartSession();
}

void SessionController::StartSession() {
  std::string id = engine::Random::Shared().NewGuid();
  id.erase(std::remove(id.begin(), id.end(), '-'), id.end());
  // The id is in place before SessionStarted is tracked, so SessionId already answers the new one
  // during that call.
  sessionId = std::move(id);
  SessionStarted started;
  started.InstallId = deviceInfo->InstallId();
  started.FirstLaunch = deviceInfo->IsFirstLaunch();
  analyticServices->Track(std::move(started));
  // The loop of the session it replaces stops here: one loop runs at a time.
  heartbeatRunning = true;
  heartbeatWaitStart = RealTime();
}

void SessionController::Update() {
  // A little slack, as the platform's waits have: frame times add up in floats.
  if (heartbeatRunning && RealTime() - heartbeatWaitStart + 1e-6 >= HeartbeatInterval) {
    // The wait restarts from now, so a stall of 95 seconds gives one heartbeat, not three.
    heartbeatWaitStart = RealTime();
    analyticServices->Track(Heartbeat());
  }
}

void SessionController::OnApplicationFocus(bool focused) {
  const double now = core::TimeUtils::LocalMilliSeconds();
  if (!focused) {
    focusOutTime = now;
    analyticServices->Track(FocusOut());
    return;
  }
  // NaN means no focus loss is pending, so this gain reports nothing.
  if (std::isnan(focusOutTime))
    return;
  const double away = now - focusOutTime;
  focusOutTime = std::numeric_limits<double>::quiet_NaN();
  // Exactly 600000 ms away continues the session; 600001 starts a new one and sends no FocusIn.
  if (away > SessionTimeout || away < 0) {
    StartSession();
    return;
  }
  analyticServices->Track(FocusIn());
}

}  // namespace zorrel::services
