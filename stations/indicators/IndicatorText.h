// Text helpers the world-space indicators share: formatting into a kept buffer (no allocation
// once it has grown) and setting a label only when its text changes.
#pragma once

#include <iterator>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/ui/Graphic.h"

namespace zorrel::stations {

// Writes `format` with `args` into `out` (cleared first); a template format that does not fit
// its arguments is logged and shown as written.
template <class... Args>
void FormatTextInto(std::string& out, std::string_view owner, std::string_view format,
                    const Args&... args) {
  out.clear();
  try {
    fmt::format_to(std::back_inserter(out), fmt::runtime(format), args...);
  } catch (const fmt::format_error& error) {
    out.assign(format);
    engine::Debug::LogError(
        fmt::format("[{0}] bad text format \"{1}\": {2}", owner, format, error.what()));
  }
}

inline void SetLabel(ui::Text& label, std::string_view text) {
  if (label.text() != text)
    label.SetText(text);
}

}  // namespace zorrel::stations
