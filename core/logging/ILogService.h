// The log through which the framework and the services write: levels, and text in a colour of
// its own (saved-record activity is logged in green). Bound once for the whole run.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/logging/LogLevel.h"
#include "platform/render/Color.h"

namespace zorrel::core {

class ILogService {
 public:
  virtual ~ILogService() = default;
  virtual void Log(std::string_view logContent, LogLevel logLevel = LogLevel::LOG) = 0;
  // The text wrapped in rich-text colour markup; white when no colour is given.
  virtual void LogWithColor(std::string_view logContent,
                            std::optional<render::Color> c = std::nullopt) = 0;
  virtual void Warning(std::string_view logContent) = 0;
  virtual void Error(std::string_view logContent) = 0;
  virtual void Exception(const std::exception& exception) = 0;
  // The message as an error, then the exception.
  virtual void Exception(const std::exception& exception, std::string_view message) = 0;
};

}  // namespace zorrel::core
