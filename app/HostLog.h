// The game's log as the host writes it to its error stream: the rich-text tags that the game's
// console would draw (colour, bold, italic, size) become a terminal's colours and styles on a
// terminal and are dropped elsewhere, so a pipe or a file gets plain text. The game's own
// messages are not changed; only what reaches the stream is.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/engine/LogPrefix.h"

namespace zorrel::app {

// Appends `text` to `out` with its rich-text tags as terminal escapes (`colours`) or without
// them. A tag that is not one of those it knows, or not well formed, stays as text.
void RenderRichText(std::string_view text, bool colours, std::string& out);

// The sink the host installs for its run; the previous sink comes back when it goes.
class HostLog {
 public:
  // Colours when `stream` is a terminal.
  explicit HostLog(std::FILE* stream);
  ~HostLog();
  HostLog(const HostLog&) = delete;
  HostLog& operator=(const HostLog&) = delete;

 private:
  void Write(engine::LogType type, std::string_view message);

  std::FILE* stream_;
  bool colours_;
  std::mutex mutex_;  // the game's worker threads log too
  std::string line_;
  engine::Debug::Sink previous_;
};

}  // namespace zorrel::app
