// A run with the analytics core bound as the game binds it, in a project context of its own: a
// preference store, a game configuration with analytics settings, the signal bus and the
// analytics installer. The core is not started: a test starts it once the preferences and the
// clock are as it wants them, as the analytics handler will.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/config/ZorrelConfig.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/sdk/EventAnalyticsService.h"
#include "platform/sdk/RemoteConfigService.h"
#include "platform/storage/PreferenceStore.h"
#include "services/analytics/AnalyticConfig.h"
#include "services/analytics/AnalyticServices.h"
#include "services/analytics/AnalyticServicesInstaller.h"
#include "services/analytics/AnalyticSignals.h"
#include "services/analytics/DeviceInfo.h"
#include "services/analytics/UserProperties.h"
#include "tests/support/HostFixture.h"

namespace zorrel::services::testing {

// One dispatch as a tracker saw it.
struct Dispatch {
  std::string type;                       // the record's class name
  std::optional<AnalyticParams> changed;  // none: no property changed
};

class AnalyticsFixture : public zorrel::testing::HostFixture {
 protected:
  AnalyticsFixture() {
    di::ProjectContext::Create([this](di::Container& c) {
      di::SignalBusInstaller::Install(c);
      c.Bind<storage::PreferenceStore>().FromInstance(
          std::make_unique<storage::PreferenceStore>(TempDir() / "prefs.json"));
      auto config = std::make_unique<data::ZorrelConfig>();
      config->gameConfigs.push_back(std::make_shared<AnalyticConfig>());
      config->RefreshData();
      c.Bind<data::ZorrelConfig>().FromInstance(std::move(config));
      AnalyticServicesInstaller::Install(c);
    });
    dispatched_ = Resolve<di::SignalBus>().Subscribe<EventTrackedSignal>(
        [this](const EventTrackedSignal& signal) {
          Dispatch seen{std::string(reflect::Registry::Find(typeid(*signal.TrackedEvent))->Name()),
                        std::nullopt};
          if (signal.ChangedProps != nullptr)
            seen.changed = *signal.ChangedProps;
          dispatches.push_back(std::move(seen));
        });
  }

  template <class T>
  static T& Resolve() {
    return di::ProjectContext::Current().container().Resolve<T>();
  }
  IAnalyticServices& core() { return Resolve<IAnalyticServices>(); }
  UserProperties& properties() { return core().UserProperties(); }
  DeviceInfo& device() { return Resolve<DeviceInfo>(); }
  storage::PreferenceStore& prefs() { return Resolve<storage::PreferenceStore>(); }
  sdk::EventAnalyticsService& events() { return sdk::EventAnalyticsService::Of(host()); }
  sdk::RemoteConfigService& service() { return sdk::RemoteConfigService::Of(host()); }

  // The names of the events the event-analytics service received, in order.
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& event : events().Events())
      names.push_back(event.name);
    return names;
  }

  std::vector<Dispatch> dispatches;

 private:
  Subscription dispatched_;
};

}  // namespace zorrel::services::testing
