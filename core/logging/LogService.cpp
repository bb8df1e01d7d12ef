#include "core/logging/LogService.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/Debug.h"

namespace zorrel::core {

namespace {

// The integer part of channel x 255, reduced to its low 8 bits. Values too large for an
// integer (and NaN) would be undefined to convert, so they become 0.
unsigned ChannelByte(float channel) {
  const double scaled = std::trunc(static_cast<double>(channel) * 255.0);
  if (!(std::fabs(scaled) < 9.2e18))
    return 0;
  return static_cast<unsigned>(static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled)) &
                               0xFF);
}

// The text wrapped in the console's colour markup, "<color=#RRGGBB>text</color>".
void WriteColorMarkup(fmt::memory_buffer& out, std::string_view logContent,
                      const render::Color& c) {
  fmt::format_to(std::back_inserter(out), "<color=#{0:02X}{1:02X}{2:02X}>{3}</color>",
                 ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b), logContent);
}

}  // namespace

void LogService::Log(std::string_view logContent, LogLevel logLevel) {
  switch (logLevel) {
    case LogLevel::LOG:
      engine::Debug::Log(logContent);
      return;
    case LogLevel::WARNING:
      engine::Debug::LogWarning(logContent);
      return;
    case LogLevel::ERROR:
      engine::Debug::LogError(logContent);
      return;
    case LogLevel::EXCEPTION:
      return;
  }
  throw std::out_of_range(fmt::format(
      "Specified argument was out of the range of valid values. (Parameter 'logLevel')\n"
      "Actual value was {}.",
      static_cast<int>(logLevel)));
}

std::string LogService::ColorMarkup(std::string_view logContent, const render::Color& c) {
  fmt::memory_buffer out;
  WriteColorMarkup(out, logContent, c);
  return fmt::to_string(out);
}

void LogService::LogWithColor(std::string_view logContent, std::optional<render::Color> c) {
  // Marked up on the stack: the lines every save logs cost no allocation here.
  fmt::memory_buffer line;
  WriteColorMarkup(line, logContent, c.value_or(render::colors::white));
  engine::Debug::Log(std::string_view(line.data(), line.size()));
}

void LogService::Warning(std::string_view logContent) {
  Log(logContent, LogLevel::WARNING);
}

void LogService::Error(std::string_view logContent) {
  Log(logContent, LogLevel::ERROR);
}

void LogService::Exception(const std::exception& exception) {
  engine::Debug::LogException(exception.what());
}

void LogService::Exception(const std::exception& exception, std::string_view message) {
  engine::Debug::LogError(message);
  Exception(exception);
}

void LogService::Init() {
  Log("--Init Log service!--", LogLevel::LOG);
}

}  // namespace zorrel::core
