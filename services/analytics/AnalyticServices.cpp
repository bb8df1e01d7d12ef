/*
 * Sends tracked events out one at a time through a single queue. Track appends and asks Dispatch
 * to drain, and Dispatch holds everything back until Start has set the started flag. Start
 * therefore queues its launch event, fills in the user properties and only then opens the queue.
 * Properties changed later travel with the next event dispatched.
 */
#include "services/analytics/AnalyticServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/di/SignalBus.h"
#include "platform/engine/Host.h"
#include "platform/engine/SystemInfo.h"
#include "platform/storage/PreferenceStore.h"
#include "services/analytics/CommonEvents.h"
#include "services/analytics/DeviceInfo.h"
#include "services/analytics/InstallDate.h"

namespace zorrel::services {

AnalyticServices::AnalyticServices(DeviceInfo& deviceInfo, di::SignalBus& signalBus)
    : deviceInfo(deviceInfo), signalBus(signalBus), userProperties(*this) {}

void AnalyticServices::Start() {
  if (started)
    return;
  GameLaunched launched;
  launched.InstallId = deviceInfo.InstallId();
  launched.FirstLaunch = deviceInfo.IsFirstLaunch();
  // Events tracked before Start are already queued, so the launch event goes out behind them.
  Track(std::move(launched));
  // SetStartProperties reads the plain fields of deviceInfo, so the scrape has to come first.
  deviceInfo.ScrapeDeviceData();
  SetStartProperties();
  userIdChanged = userProperties.PropertyChanged().Subscribe(
      [this](const services::UserProperties&, std::string_view name) {
        // An id without a value goes out as an empty text.
        if (name == "UserId")
          signalBus.Fire(SetUserIdSignal{userProperties.UserId().value_or("")});
      });
  started = true;
  Dispatch();
}

void AnalyticServices::SetStartProperties() {
  services::UserProperties& p = userProperties;
  p.SetDeviceLanguage(deviceInfo.Language);
  p.SetDeviceLocale(engine::SystemInfo::systemLanguage());
  p.SetDeviceCountry(deviceInfo.Country);
  p.SetDeviceModel(engine::SystemInfo::deviceModel());
  p.SetDeviceMake(deviceInfo.Make);
  p.SetDeviceFamily(deviceInfo.Family);
  p.SetDeviceVendorId(deviceInfo.AndroidId);
  p.SetDeviceAdvertisingId(deviceInfo.Gaid);
  p.SetPlatformName(deviceInfo.Platform);
  p.SetPlatformVersion(deviceInfo.OSVersion);
  p.SetGameVersionName(deviceInfo.GameVersion);
  p.SetGameVersionCode(deviceInfo.GameBuildNumber);
  p.SetGameBundleId(deviceInfo.BundleId);
  p.SetGameIsTestflight(deviceInfo.IsTestflightBuild);
  std::string installMode = engine::SystemInfo::installMode();
  std::transform(installMode.begin(), installMode.end(), installMode.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  p.SetGameInstallMode(installMode);
  p.SetInstallId(deviceInfo.InstallId());
  SetInstallDateProperties();
}

void AnalyticServices::SetInstallDateProperties() {
  storage::PreferenceStore& store = deviceInfo.Preferences();
  if (!store.HasKey(DeviceInfo::InstallDateKey))
    return;
  const std::optional<core::DateTime> date =
      InstallDate::Read(store.GetString(DeviceInfo::InstallDateKey));
  if (!date)
    return;
  const core::DateTime utc = date->ToUtc();
  // The day is taken in UTC: 7 March 2024 gives 20240307.
  userProperties.SetInstallDate(fmt::format("{:04}{:02}{:02}", utc.Year(), utc.Month(), utc.Day()));
  userProperties.SetInstallTimestamp(
      double(utc.UtcTicks() - core::DateTime::FromUnixSeconds(0).UtcTicks()) / 10'000.0);
  // A date in the future (a clock set back since the install) is an age of 0.
  const double days = engine::Host::Current().clock().UtcDateTimeNow().SecondsSince(utc) / 86'400.0;
  // Only whole days count: 1.9 days give 1. The cap at 1e9 keeps the cast within the range of int.
  userProperties.SetInstallAge(days <= 0 ? 0 : int(std::min(std::floor(days), 1e9)));
}

void AnalyticServices::Track(std::unique_ptr<IEvent> trackedEvent) {
  if (trackedEvent == nullptr)
    return;
  queue.push_back(std::move(trackedEvent));
  Dispatch();
}

void AnalyticServices::Dispatch() {
  // An event tracked by a receiver of a dispatch joins the queue behind those waiting.
  if (!started || dispatching)
    return;
  dispatching = true;
  // The guard runs on every way out, an exception from a receiver included: it drops the pointers
  // to the finished event and its changes and lets the next Dispatch in.
  struct Done {
    AnalyticServices& self;
    ~Done() {
      self.eventTrackedSignal = {};
      self.dispatching = false;
    }
  } done{*this};
  while (!queue.empty()) {
    const std::unique_ptr<IEvent> next = std::move(queue.front());
    queue.pop_front();
    dispatchedProps.clear();
    // The swap takes the changes and leaves the emptied list in their place, so what a receiver
    // sets during Fire gathers there for the next event.
    std::swap(dispatchedProps, userProperties.ChangedProps());
    eventTrackedSignal.TrackedEvent = next.get();
    eventTrackedSignal.ChangedProps = dispatchedProps.empty() ? nullptr : &dispatchedProps;
    signalBus.Fire(eventTrackedSignal);
  }
}

}  // namespace zorrel::services
