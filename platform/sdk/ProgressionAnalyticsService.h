// The progression-analytics service: start-up initialises it and, once it reports that it is
// initialised, sends the "GameStart" progression event. Initialisation completes on the next
// frame and raises OnInitialized; every event it is sent is kept, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/sdk/StandIn.h"

namespace zorrel::sdk {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };

const char* ToString(ProgressionStatus status);

struct ProgressionEvent {
  ProgressionStatus status = ProgressionStatus::Undefined;
  std::string progression01;
  std::string progression02;
  std::string progression03;
  bool sentBeforeInitialized = false;
};

class ProgressionAnalyticsService final : public StandIn<ProgressionAnalyticsService> {
 public:
  ProgressionAnalyticsService();

  // Raised once, on the main thread, when initialisation completes.
  Event<> OnInitialized;

  bool IsInitialized() const { return initialized_; }
  void Initialize();
  void AddProgressionEvent(ProgressionStatus status, std::string progression01,
                           std::string progression02 = {}, std::string progression03 = {});

  const std::vector<ProgressionEvent>& ProgressionEvents() const { return events_; }

 private:
  bool initialized_ = false;
  bool initializing_ = false;
  std::vector<ProgressionEvent> events_;
};

}  // namespace zorrel::sdk
