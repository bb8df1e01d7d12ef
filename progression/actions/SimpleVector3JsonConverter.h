// A 3-vector in a task action's parameters: {"x":1,"y":2,"z":3}, a missing member read as 0.
// Named on a parameter field with reflect::JsonConverterAttribute{kName}.
#pragma once

#include <string_view>

namespace zorrel::progression::SimpleVector3JsonConverter {

inline constexpr std::string_view kName = "SimpleVector3JsonConverter";
// Makes the name known to the JSON reader and writer; once is enough, more is harmless.
void Register();

}  // namespace zorrel::progression::SimpleVector3JsonConverter
