// Where blueprint tables come from: packaged resources, the addressable asset library or the
// downloaded cloud archive. Table classes name one in their attribute by its number.
#pragma once

#include <string_view>

#include "platform/reflect/Reflect.h"

namespace zorrel::data {

enum class BlueprintSourceType { None = 0, Resource = 1, Addressable = 2, Cloud = 3 };
ZORREL_REFLECT_ENUM(BlueprintSourceType, None, Resource, Addressable, Cloud)

// The enumerator's name ("Cloud"), for log lines.
std::string_view ToString(BlueprintSourceType type);

}  // namespace zorrel::data
