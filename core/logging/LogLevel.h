// The levels of the framework's log. A message at EXCEPTION level through ILogService::Log
// writes nothing: exceptions go through ILogService::Exception.
#pragma once

namespace zorrel::core {

enum class LogLevel { LOG = 1, WARNING = 2, ERROR = 3, EXCEPTION = 4 };

}  // namespace zorrel::core
