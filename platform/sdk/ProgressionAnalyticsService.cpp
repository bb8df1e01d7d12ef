/*
 * Completes initialisation in work posted to the Host and keeps progression events, marking those
 * that came before completion. initializing_ is true from the first accepted Initialize until the
 * posted work runs, initialized_ from then on. Events are accepted in either state and do not wait
 * for initialisation.
 */
#include "platform/sdk/ProgressionAnalyticsService.h"

#include <utility>

namespace zorrel::sdk {

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Undefined:
      return "Undefined";
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  return "?";
}

ProgressionAnalyticsService::ProgressionAnalyticsService() : StandIn("ProgressionAnalytics") {}

void ProgressionAnalyticsService::Initialize() {
  engine::Host& run = host();
  log_.Write("Initialize", {{"initialized", initialized_}});
  // A repeat while the first call is pending or done posts nothing, which keeps OnInitialized to a
  // single raise.
  if (initialized_ || initializing_)
    return;
  initializing_ = true;
  run.Post([this] {
    // Both flags change before the listeners run, so an event sent from OnInitialized is stored
    // with sentBeforeInitialized false.
    initializing_ = false;
    initialized_ = true;
    log_.Write("Initialized");
    OnInitialized.Invoke();
  });
}

void ProgressionAnalyticsService::AddProgressionEvent(ProgressionStatus status,
                                                      std::string progression01,
                                                      std::string progression02,
                                                      std::string progression03) {
  host();
  // Logged first, because the strings are moved from below.
  log_.Write("AddProgressionEvent", {{"status", ToString(status)},
                                     {"progression01", progression01},
                                     {"progression02", progression02},
                                     {"progression03", progression03},
                                     {"initialized", initialized_}});
  events_.push_back({status, std::move(progression01), std::move(progression02),
                     std::move(progression03), !initialized_});
}

}  // namespace zorrel::sdk
