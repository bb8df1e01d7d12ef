// Cuts the player's time into analytics sessions: one starts with the game and another when the
// player comes back after more than ten minutes away (or the clock went back). While a session
// runs a heartbeat goes out every 30 seconds of real time; focus loss and return are reported.
#pragma once

#include <cmath>
#include <limits>
#include <string>

#include "platform/di/Inject.h"
#include "platform/engine/Component.h"

namespace zorrel::services {

class DeviceInfo;
class IAnalyticServices;

class SessionController final : public engine::Component {
 public:
  static constexpr float HeartbeatInterval = 30.0f;   // seconds of real time
  static constexpr double SessionTimeout = 600000.0;  // milliseconds away

  void Init(IAnalyticServices& analyticServicesParam, DeviceInfo& deviceInfoParam);
  using InjectMembers = di::Members<&SessionController::Init>;

  const std::string& SessionId() const { return sessionId; }

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void StartSession();

  IAnalyticServices* analyticServices = nullptr;
  DeviceInfo* deviceInfo = nullptr;
  std::string sessionId;
  double focusOutTime = std::numeric_limits<double>::quiet_NaN();
  // The heartbeat loop: the real time its current wait began, while it runs.
  bool heartbeatRunning = false;
  double heartbeatWaitStart = 0;
};

}  // namespace zorrel::services
