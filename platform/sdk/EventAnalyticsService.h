// The event-analytics service as the game sees it on a phone: the install's user id, its user
// properties (a name and the JSON text of the value) and events by name, each without a
// parameter, with one typed parameter or with a list of them. Everything it is told is kept in
// order and written to its log. Names beginning with one of its reserved prefixes belong to the
// service itself; the game checks its names against them before it sends.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/sdk/StandIn.h"

namespace zorrel::sdk {

class EventAnalyticsService final : public StandIn<EventAnalyticsService> {
 public:
  // Each a lower-case word and an underscore.
  static constexpr std::array<std::string_view, 3> ReservedPrefixes = {"analytics_", "internal_",
                                                                       "system_"};

  // One typed parameter: an integer, a floating-point number or a text.
  struct Parameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
  };
  // Which of the three event calls was made.
  enum class Call { NoParameter, OneParameter, ParameterList };
  struct LoggedEvent {
    std::string name;
    Call call = Call::NoParameter;
    std::vector<Parameter> parameters;
  };

  EventAnalyticsService();

  void SetUserId(std::string_view userId);
  void SetUserProperty(std::string_view name, std::string_view jsonValue);
  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, const Parameter& parameter);
  void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);

  const std::string& UserId() const { return userId_; }
  // Every set-user-property call, in order: name and JSON text.
  const std::vector<std::pair<std::string, std::string>>& UserProperties() const {
    return userProperties_;
  }
  const std::vector<LoggedEvent>& Events() const { return events_; }

 private:
  void Record(std::string_view name, Call call, std::vector<Parameter> parameters);

  std::string userId_;
  std::vector<std::pair<std::string, std::string>> userProperties_;
  std::vector<LoggedEvent> events_;
};

}  // namespace zorrel::sdk
