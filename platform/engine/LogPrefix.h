// How a line of the engine's log starts when it is written out as text, by kind of message.
#pragma once

#include <string_view>

#include "platform/engine/Debug.h"

namespace zorrel::engine {

// "", "warning: ", "error: " or "exception: ".
std::string_view LogPrefix(LogType type);

}  // namespace zorrel::engine
