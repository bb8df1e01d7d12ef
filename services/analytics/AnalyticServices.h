// The analytics core: keeps the install's user properties and turns every tracked event into
// one dispatch on the signal bus, with the properties that changed since the previous one.
// Events wait in one queue, first in first out, until the core has started; the first to go out
// carries every property set at start. The trackers forward what they receive to the services.
#pragma once

#include <deque>
#include <memory>

#include "platform/di/Inject.h"
#include "services/analytics/AnalyticSignals.h"
#include "services/analytics/IAnalyticServices.h"
#include "services/analytics/UserProperties.h"

namespace zorrel::di {
class SignalBus;
}

namespace zorrel::services {

class DeviceInfo;

class AnalyticServices final : public IAnalyticServices {
 public:
  using Inject = di::Inject<DeviceInfo, di::SignalBus>;
  AnalyticServices(DeviceInfo& deviceInfo, di::SignalBus& signalBus);

  services::UserProperties& UserProperties() override { return userProperties; }
  void Start() override;
  using IAnalyticServices::Track;
  void Track(std::unique_ptr<IEvent> trackedEvent) override;

  bool IsStarted() const { return started; }

 private:
  void SetStartProperties();
  void SetInstallDateProperties();
  void Dispatch();

  DeviceInfo& deviceInfo;
  di::SignalBus& signalBus;
  EventTrackedSignal eventTrackedSignal;
  // The changes that go out with the dispatch under way; a change made during it waits for the
  // next one.
  AnalyticParams dispatchedProps;
  bool started = false;
  bool dispatching = false;
  std::deque<std::unique_ptr<IEvent>> queue;
  services::UserProperties userProperties;
  Subscription userIdChanged;
};
ZORREL_REFLECT_CLASS(AnalyticServices, (reflect::Interfaces<IAnalyticServices>))

}  // namespace zorrel::services
