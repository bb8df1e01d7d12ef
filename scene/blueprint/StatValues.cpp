/*
 * Looks a stat up in a step's values and reports a missing one by name.
 */
#include "scene/blueprint/StatValues.h"

#include <fmt/format.h>

#include <cstdint>
#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::scene {

float FindStatValue(const StatValueMap& values, world::StatType type) {
  auto found = values.find(type);
  if (found != values.end())
    return found->second;
  // The name is looked up only on failure; a value that reflection does not know is logged as
  // "Unknown".
  const auto* entry =
      reflect::detail::EnumInfoOf<world::StatType>()->FindValue(static_cast<std::int64_t>(type));
  engine::Debug::LogError(fmt::format(
      "Can not find {0}", entry != nullptr ? entry->name : std::string_view("Unknown")));
  return -1;
}

}  // namespace zorrel::scene
