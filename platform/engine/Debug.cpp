/*
 * Hands each message to the installed sink, or to stderr when there is none. The sink is
 * process-wide, and a mutex guards reading and swapping it. LogCapture installs itself as the sink
 * and puts the previous one back on destruction, so nested captures must end in reverse order.
 */
#include "platform/engine/Debug.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "platform/engine/LogPrefix.h"

namespace zorrel::engine {
namespace {
std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}
Debug::Sink& CurrentSink() {
  static Debug::Sink sink;
  return sink;
}
void WriteToStderr(LogType type, std::string_view message) {
  const std::string_view prefix = LogPrefix(type);
  // A string_view need not end in a null character, so lengths are passed explicitly.
  std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(),
               static_cast<int>(message.size()), message.data());
}
}  // namespace

std::string_view LogPrefix(LogType type) {
  // Indexed by the enum's value, so the order must follow LogType: Warning is 1 and gives
  // "warning: ".
  static constexpr std::string_view kPrefix[] = {"", "warning: ", "error: ", "exception: "};
  return kPrefix[static_cast<int>(type)];
}

void Debug::Write(LogType type, std::string_view message) {
  // The sink is copied under the lock but called outside it, because a sink that logs would
  // otherwise lock the same mutex twice.
  Sink sink;
  {
    std::lock_guard lock(SinkMutex());
    sink = CurrentSink();
  }
  if (sink) {
    sink(type, message);
  } else {
    WriteToStderr(type, message);
  }
}

Debug::Sink Debug::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  return std::exchange(CurrentSink(), std::move(sink));
}

LogCapture::LogCapture()
    : previous_(Debug::SetSink([this](LogType type, std::string_view message) {
        entries_.push_back({type, std::string(message)});
      })) {}

LogCapture::~LogCapture() {
  Debug::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& e : entries_) {
    if (e.message.find(text) != std::string::npos)
      return true;
  }
  return false;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
  for (const auto& e : entries_) {
    if (e.type == type && e.message.find(text) != std::string::npos)
      return true;
  }
  return false;
}

int LogCapture::Count(LogType type) const {
  int n = 0;
  for (const auto& e : entries_)
    n += e.type == type ? 1 : 0;
  return n;
}

}  // namespace zorrel::engine
