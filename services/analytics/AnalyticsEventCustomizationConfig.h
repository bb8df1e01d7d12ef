// What the trackers drop, let through and rename: event record types to ignore, the event names
// that alone pass when any are listed, and names to use in place of class or member names.
// Empty in this game: nothing is ignored, everything passes and no name is replaced.
#pragma once

#include <map>
#include <set>
#include <string>
#include <typeindex>

namespace zorrel::services {

class AnalyticsEventCustomizationConfig {
 public:
  std::set<std::type_index> IgnoreEvents;
  std::set<std::string, std::less<>> IncludeEvents;
  std::map<std::string, std::string, std::less<>> CustomEventKeys;
};

}  // namespace zorrel::services
