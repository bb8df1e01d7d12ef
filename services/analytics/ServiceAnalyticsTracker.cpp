/*
 * Passes analytics on to the remote-config service. TrackerSetup initialises that service and
 * completes the ready source. User ids and changed properties become custom user attributes, which
 * keep their type, while event parameters are all turned into display text. The service is fetched
 * through Current() on each call, so the tracker holds no reference to it.
 */
#include "services/analytics/ServiceAnalyticsTracker.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/sdk/RemoteConfigService.h"
#include "services/analytics/TrackerLog.h"

namespace zorrel::services {

namespace {

constexpr std::string_view kPrefix = "[ServiceAnalytics] ";

}  // namespace

ServiceAnalyticsTracker::ServiceAnalyticsTracker(
    di::SignalBus& signalBus, AnalyticConfig& analyticConfig,
    AnalyticsEventCustomizationConfig& analyticsEventCustomizationConfig)
    : BaseTracker(signalBus, analyticConfig),
      customizationConfig(analyticsEventCustomizationConfig) {
  // Runs once the members exist, since setup uses trackerReady.
  Init();
}

async::Task<bool> ServiceAnalyticsTracker::TrackerSetup() {
  // Once the source is done, a repeated setup skips the initialisation and just returns the same
  // source's task.
  if (!trackerReady.IsDone()) {
    // The service is a stand-in of this run: there is no scene object of its own to make.
    engine::Debug::Log(fmt::format("{0}Initialising the service", kPrefix));
    sdk::RemoteConfigService::Current().Initialize();
    engine::Debug::Log(fmt::format("{0}The service is initialised", kPrefix));
    // Completed only after Initialize has returned, so whoever waits on the source finds the
    // service initialised.
    trackerReady.TrySetResult(true);
  }
  return trackerReady.AsTask();
}

void ServiceAnalyticsTracker::SetUserId(std::string_view userId) {
  sdk::RemoteConfigService::Current().SetCustomUserAttribute("user_id", std::string(userId));
}

void ServiceAnalyticsTracker::OnChangedProps(const AnalyticParams& changedProps) {
  sdk::RemoteConfigService& service = sdk::RemoteConfigService::Current();
  for (const auto& [key, value] : changedProps) {
    // get_if matches the exact alternative with no conversion: an int goes as an int, while a
    // 64-bit integer or a float matches no branch.
    if (const auto* i = std::get_if<int>(&value)) {
      service.SetCustomUserAttribute(key, *i);
    } else if (const auto* d = std::get_if<double>(&value)) {
      service.SetCustomUserAttribute(key, *d);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
      service.SetCustomUserAttribute(key, *s);
    } else if (const auto* b = std::get_if<bool>(&value)) {
      service.SetCustomUserAttribute(key, *b);
    }
    // None, and kinds the service has no attribute for, are skipped.
  }
}

void ServiceAnalyticsTracker::OnEvent(std::string_view name, const AnalyticParams* data) {
  sdk::RemoteConfigService& service = sdk::RemoteConfigService::Current();
  // Null means there are no properties at all; an empty list goes on and is sent with an empty
  // property map.
  if (data == nullptr) {
    service.SendCustomEvent(name);
    engine::Debug::Log(fmt::format("{0}OnEvent - {1}", kPrefix, name));
    return;
  }
  sdk::RemoteConfigService::EventProperties texts;
  std::string text;
  for (const auto& [key, value] : *data) {
    // When there is no display text the key is still sent, with no value. If a key occurs twice,
    // the later entry wins.
    if (ToDisplayText(value, text)) {
      texts.insert_or_assign(key, text);
    } else {
      texts.insert_or_assign(key, std::nullopt);
    }
  }
  // The map is moved away here, so the log line below is built from the original data.
  service.SendCustomEvent(name, std::move(texts));
  engine::Debug::Log(fmt::format("{0}OnEvent - {1} - {2}", kPrefix, name, TrackerLog::Json(*data)));
}

}  // namespace zorrel::services
