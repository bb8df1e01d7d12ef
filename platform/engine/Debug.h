// The engine's log: four kinds of message to one sink. The sink defaults to stderr; tests and the
// host swap in their own to capture or redirect what the game writes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorrel::engine {

enum class LogType { Log, Warning, Error, Exception };

class Debug {
 public:
  using Sink = std::function<void(LogType, std::string_view)>;

  static void Log(std::string_view message) { Write(LogType::Log, message); }
  static void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
  static void LogError(std::string_view message) { Write(LogType::Error, message); }
  static void LogException(std::string_view message) { Write(LogType::Exception, message); }
  static void Write(LogType type, std::string_view message);

  // Replaces the sink and returns the previous one. An empty sink restores stderr.
  static Sink SetSink(Sink sink);
};

// Captures every message written while it lives (tests), then restores the previous sink.
class LogCapture {
 public:
  struct Entry {
    LogType type;
    std::string message;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& Entries() const { return entries_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogType type, std::string_view text) const;
  int Count(LogType type) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
  Debug::Sink previous_;
};

}  // namespace zorrel::engine
