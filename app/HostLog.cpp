/*
 * Takes the place of the engine's debug sink while a HostLog lives and writes each message to one
 * stdio stream as a line with its prefix. Write renders the message through RenderRichText into a
 * buffer that it reuses, and one lock covers both the buffer and the write, so messages from
 * several threads do not mix. RenderRichText keeps no state between calls, so a colour left open
 * in one message does not reach the next.
 */
#include "app/HostLog.h"

#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdint>

#include <fmt/format.h>

namespace zorrel::app {
namespace {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

struct NamedColour {
  std::string_view name;
  Rgb rgb;
};

// The colour names the rich text of the game's console knows.
constexpr NamedColour kNamedColours[] = {
    {"black", {0x00, 0x00, 0x00}},  {"blue", {0x00, 0x00, 0xFF}},   {"cyan", {0x00, 0xFF, 0xFF}},
    {"green", {0x00, 0x80, 0x00}},  {"grey", {0x80, 0x80, 0x80}},   {"magenta", {0xFF, 0x00, 0xFF}},
    {"orange", {0xFF, 0xA5, 0x00}}, {"purple", {0xA0, 0x20, 0xF0}}, {"red", {0xFF, 0x00, 0x00}},
    {"white", {0xFF, 0xFF, 0xFF}},  {"yellow", {0xFF, 0xFF, 0x00}},
};

// "#RRGGBB", "#RRGGBBAA" (the alpha is not shown) or a colour name.
bool ParseColour(std::string_view value, Rgb& out) {
  // Strips one pair of quotes, so "red" in quotes reads as red. The size test keeps a lone quote,
  // which is both front and back, from making the length wrap below zero.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value.front() == '#') {
    if (value.size() != 7 && value.size() != 9)
      return false;
    // Gathered here first so that a bad value leaves `out` untouched. "#FFA500" gives 255, 165, 0;
    // in "#1G0000" the first pair stops after one digit, which the test on `end` catches.
    std::array<std::uint8_t, 3> channels{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
      const char* from = value.data() + 1 + 2 * i;
      const auto [end, error] = std::from_chars(from, from + 2, channels[i], 16);
      if (error != std::errc() || end != from + 2)
        return false;
    }
    out = {channels[0], channels[1], channels[2]};
    return true;
  }
  for (const NamedColour& named : kNamedColours) {
    if (value == named.name) {
      out = named.rgb;
      return true;
    }
  }
  return false;
}

void SetColour(const Rgb& rgb, std::string& out) {
  fmt::format_to(std::back_inserter(out), "\x1b[38;2;{};{};{}m", rgb.r, rgb.g, rgb.b);
}

}  // namespace

void RenderRichText(std::string_view text, bool colours, std::string& out) {
  // Colours nest: closing one shows the one around it again.
  constexpr std::size_t kDeepest = 8;
  std::array<Rgb, kDeepest> open{};
  std::size_t depth = 0;  // may pass kDeepest; the colours beyond it are shown as the last kept
  // Set when an opening colour or a bold or italic tag writes an escape. The reset at the end then
  // closes what the message left open, and plain text gains no bytes.
  bool styled = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t lt = text.find('<', at);
    const std::size_t gt = lt == std::string_view::npos ? lt : text.find('>', lt);
    // True when no '<' is left and also when the last one has no '>' after it; either way the rest
    // is text.
    if (gt == std::string_view::npos) {
      out.append(text.substr(at));
      break;
    }
    out.append(text.substr(at, lt - at));
    at = gt + 1;
    const std::string_view tag = text.substr(lt + 1, gt - lt - 1);
    const bool closing = !tag.empty() && tag.front() == '/';
    const std::string_view body = closing ? tag.substr(1) : tag;
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : body.substr(equals + 1);
    Rgb rgb;
    if (name == "color" && closing && value.empty()) {
      // A closing tag with nothing open is dropped and must not take the depth below zero.
      if (depth > 0)
        --depth;
      if (colours) {
        if (depth > 0)
          SetColour(open[std::min(depth, kDeepest) - 1], out);
        else
          out.append("\x1b[39m");
      }
    } else if (name == "color" && !closing && ParseColour(value, rgb)) {
      if (depth < kDeepest)
        open[depth] = rgb;
      // Counted past the array's end so that closings still pair up: after ten openings the first
      // closing leaves depth 9 and shows the eighth colour, the last one kept.
      ++depth;
      if (colours)
        SetColour(rgb, out), styled = true;
    } else if ((name == "b" || name == "i") && value.empty()) {
      if (colours) {
        out.append(name == "b" ? (closing ? "\x1b[22m" : "\x1b[1m")
                               : (closing ? "\x1b[23m" : "\x1b[3m"));
        styled = true;
      }
    } else if (name == "size" && (closing ? value.empty() : !value.empty())) {
      // A terminal has one size of text.
    } else {
      // Not a tag: the '<' is text, and a tag may still start inside what followed it.
      out += '<';
      // Goes back to just after the '<'. In "a <b <i>c" the first try reads the tag "b <i", which
      // is unknown; the scan then resumes at "b" and still finds the italic tag.
      at = lt + 1;
    }
  }
  if (styled)
    out.append("\x1b[0m");
}

// Installing the sink comes last because `previous_` is the last member declared: another thread
// may log at once, and Write needs the stream, the mutex and the buffer by then. The sink holds
// `this`, so the object must stay where it is.
HostLog::HostLog(std::FILE* stream)
    : stream_(stream),
      colours_(::isatty(::fileno(stream)) == 1),
      previous_(engine::Debug::SetSink(
          [this](engine::LogType type, std::string_view message) { Write(type, message); })) {}

HostLog::~HostLog() {
  // Where several of these are nested they must go in reverse order, or a sink that points to a
  // dead HostLog is put back.
  engine::Debug::SetSink(std::move(previous_));
}

void HostLog::Write(engine::LogType type, std::string_view message) {
  std::lock_guard lock(mutex_);
  line_.assign(engine::LogPrefix(type));
  RenderRichText(message, colours_, line_);
  line_ += '\n';
  std::fwrite(line_.data(), 1, line_.size(), stream_);
}

}  // namespace zorrel::app
