// The framework's log service: writes to the engine's log, with no state of its own.
#pragma once

#include <string>

#include "core/logging/ILogService.h"

namespace zorrel::core {

class LogService : public ILogService {
 public:
  // LOG, WARNING and ERROR go to the engine log as information, warning and error; EXCEPTION
  // writes nothing; any other level is an argument-out-of-range error naming "logLevel".
  void Log(std::string_view logContent, LogLevel logLevel = LogLevel::LOG) override;
  void LogWithColor(std::string_view logContent,
                    std::optional<render::Color> c = std::nullopt) override;
  void Warning(std::string_view logContent) override;
  void Error(std::string_view logContent) override;
  void Exception(const std::exception& exception) override;
  void Exception(const std::exception& exception, std::string_view message) override;
  void Init();

  // "<color=#RRGGBB>content</color>": each channel as the low byte of its value x 255, cut
  // toward zero; alpha is ignored.
  static std::string ColorMarkup(std::string_view logContent, const render::Color& c);
};

}  // namespace zorrel::core
