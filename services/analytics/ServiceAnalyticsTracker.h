// The tracker of the service that also serves remote configuration: it initialises that
// service (the only place that does), and sends the user properties as custom attributes and
// every event as a custom event whose values are texts.
#pragma once

#include "platform/di/Inject.h"
#include "platform/di/Injectable.h"
#include "platform/di/SignalBus.h"
#include "services/analytics/AnalyticConfig.h"
#include "services/analytics/AnalyticsEventCustomizationConfig.h"
#include "services/analytics/BaseTracker.h"

namespace zorrel::services {

class ServiceAnalyticsTracker final : public BaseTracker {
 public:
  using Inject = di::Inject<di::SignalBus, AnalyticConfig, AnalyticsEventCustomizationConfig>;
  ServiceAnalyticsTracker(di::SignalBus& signalBus, AnalyticConfig& analyticConfig,
                          AnalyticsEventCustomizationConfig& analyticsEventCustomizationConfig);

  async::CompletionSource<bool>& TrackerReady() override { return trackerReady; }
  const std::set<std::type_index>* IgnoreEvents() const override {
    return &customizationConfig.IgnoreEvents;
  }
  const std::set<std::string, std::less<>>* IncludeEvents() const override {
    return &customizationConfig.IncludeEvents;
  }
  const std::map<std::string, std::string, std::less<>>* CustomEventKeys() const override {
    return &customizationConfig.CustomEventKeys;
  }
  const EventDelegates* CustomEventDelegates() const override { return &customEventDelegates; }
  void OnChangedProps(const AnalyticParams& changedProps) override;
  void OnEvent(std::string_view name, const AnalyticParams* data) override;
  async::Task<bool> TrackerSetup() override;
  void SetUserId(std::string_view userId) override;

 private:
  AnalyticsEventCustomizationConfig& customizationConfig;
  async::CompletionSource<bool> trackerReady;
  EventDelegates customEventDelegates;
};
ZORREL_REFLECT_CLASS(ServiceAnalyticsTracker, (reflect::Base<BaseTracker>))
ZORREL_INJECTABLE(ServiceAnalyticsTracker)

}  // namespace zorrel::services
