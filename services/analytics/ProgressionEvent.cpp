/*
 * Builds progression names and reports a step's start or completion. The constructor turns each
 * text into an optional name, the getters resolve these to plain strings, and both send methods go
 * through the shared Send, differing only in the status and the word used in the log. Names are
 * resolved at the moment of sending.
 */
#include "services/analytics/ProgressionEvent.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/sdk/ProgressionAnalyticsService.h"
#include "scene/level/LevelController.h"

namespace zorrel::services {

namespace {
// all_of is true for an empty range, so an empty text counts as blank just as "  " does. The text
// itself is kept untrimmed. The lambda takes unsigned char because isspace is undefined for
// negative values.
core::Optional<std::string> NameOf(std::string text) {
  const bool blank =
      std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
  return core::Optional<std::string>(std::move(text), !blank);
}

void Send(const ProgressionEvent& event, sdk::ProgressionStatus status, const char* what) {
  sdk::ProgressionAnalyticsService& service = sdk::ProgressionAnalyticsService::Current();
  // An event sent before the service is initialised is logged and dropped; it is not queued for
  // later.
  if (!service.IsInitialized()) {
    engine::Debug::Log(fmt::format(
        "[ProgressionAnalytics] The progression {0} event was not sent: the service is not "
        "initialised",
        what));
    return;
  }
  const std::string first = event.FirstProgressionName();
  const std::string second = event.SecondProgressionName();
  const std::string third = event.ThirdProgressionName();
  service.AddProgressionEvent(status, first, second, third);
  engine::Debug::Log(
      fmt::format("[ProgressionAnalytics] Sent progression {0} event. {1} : {2} : {3}", what, first,
                  second, third));
}
}  // namespace

ProgressionEvent::ProgressionEvent(std::string firstProgression, std::string secondProgression,
                                   std::string thirdProgression)
    : overrideFirstProgressionName(NameOf(std::move(firstProgression))),
      secondProgressionName(NameOf(std::move(secondProgression))),
      thirdProgressionName(NameOf(std::move(thirdProgression))) {}

std::string ProgressionEvent::FirstProgressionName() const {
  // The level is looked up on each call, not when the event is built, so a start and a completion
  // sent on different levels carry different default names.
  return overrideFirstProgressionName.Enabled() ? overrideFirstProgressionName.Value()
                                                : GetCurrentLevelName();
}

std::string ProgressionEvent::SecondProgressionName() const {
  return secondProgressionName.Enabled() ? secondProgressionName.Value() : std::string();
}

std::string ProgressionEvent::ThirdProgressionName() const {
  return thirdProgressionName.Enabled() ? thirdProgressionName.Value() : std::string();
}

std::string ProgressionEvent::GetCurrentLevelName() {
  // Ids count from 0 and names from 1: id 0 gives "level_1", id 4 gives "level_5".
  return fmt::format("level_{0}", scene::LevelController::GetCurrentLevelId() + 1);
}

void ProgressionEvent::SendEventStart() const {
  Send(*this, sdk::ProgressionStatus::Start, "start");
}

void ProgressionEvent::SendEventComplete() const {
  Send(*this, sdk::ProgressionStatus::Complete, "completion");
}

}  // namespace zorrel::services
