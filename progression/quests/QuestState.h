// Where a quest, one of its tasks, a task-state record or a requirement stands. Saved quest
// logs and quest signals carry these values by number; task-state logs are keyed by the names.
#pragma once

#include <string_view>

#include "platform/reflect/Reflect.h"

namespace zorrel::progression::Quest::Model {

enum class State { InActive = 0, Active = 1, Complete = 2, ClaimedReward = 3, InProgress = 4 };
ZORREL_REFLECT_ENUM(State, InActive, Active, Complete, ClaimedReward, InProgress)

// The member's name ("Complete"); a value outside the members reads as "".
inline std::string_view NameOf(State state) {
  const auto* entry =
      zorrel_reflect_enum(reflect::Tag<State>{}).FindValue(static_cast<std::int64_t>(state));
  return entry != nullptr ? entry->name : std::string_view();
}

}  // namespace zorrel::progression::Quest::Model
