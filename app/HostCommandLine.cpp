/*
 * Turns the host's arguments into a filled HostCommandLine and holds the help text.
 * ParseHostCommandLine walks the arguments once from left to right, pairs each option but the help
 * flags with the argument after it, and stores the value once it has been read. The first bad
 * option or value ends the walk with a text in `error`, so a caller has to look at `error` before
 * it uses the options. Nothing here prints, exits or touches the file system.
 */
#include "app/HostCommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/reflect/DateTime.h"

namespace zorrel::app {
namespace {

// The whole text must be the number. from_chars takes no leading space or plus sign and stops at
// the first character that does not fit, so "60fps" ends at 'f' and fails the test against `end`;
// an empty or out-of-range text fails through `ec`. On false `out` may already hold the leading
// digits.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string HostUsage() {
  return "usage: zorrel [options]\n"
         "Runs the game headless at a fixed frame rate, as fast as the machine allows.\n"
         "\n"
         "  --data DIR      the game's data folder (default: assets)\n"
         "  --prefs FILE    the player's preference file (default: zorrel-prefs.json)\n"
         "  --input FILE    play the play script FILE (one JSON step a line) and stop at its end\n"
         "  --summary FILE  write the exit summary to FILE as one JSON object\n"
         "  --start-time S  start the calendar at S seconds since 1970-01-01 UTC (default: now);\n"
         "                  the same seed, script, save and start time give the same run\n"
         "  --frames N      run N frames (default: 600, or to the script's end with --input,\n"
         "                  when --seconds is not given)\n"
         "  --seconds S     run until S seconds have passed on the game's clock (unscaled)\n"
         "  --fps N         frames per second of game time (default: 60)\n"
         "  --seed N        seed of the random generator (default: 0)\n"
         "  --help          show this text\n"
         "\n"
         "Play script steps, each at a time t in seconds of game time (or, without t, when the\n"
         "step before has finished):\n"
         "  {\"t\": 1, \"joystick\": [x, y], \"for\": 2.5}   hold the HUD joystick in a direction\n"
         "  {\"t\": 4, \"walkTo\": \"Path/To/Object\", \"within\": 20}   walk into its trigger\n"
         "  {\"t\": 9, \"stay\": 3}                      let go and stand still\n"
         "  {\"t\": 12, \"press\": \"Path/To/Button\"}     press a UI button\n"
         "  {\"back\": true}  {\"pause\": true}  {\"resume\": true, \"away\": 3600}  {\"quit\": "
         "true}\n"
         "Between pause and resume the game runs no frames: a stay or a wait for a t in between\n"
         "is time away, and t counts it. A script is a regular file of at most 16 MiB in UTF-8;\n"
         "no time in it is beyond a year of game time, nor time away past the calendar's end.\n"
         "A broken script is refused before the first frame (exit code 2, nothing saved); a step\n"
         "that cannot be played is reported with its line and the run goes on.\n"
         "\n"
         "SIGINT and SIGTERM end the run as the player quitting does: the game is saved, then the\n"
         "host exits with 128 and the signal's number. A save or a summary that fails at the end\n"
         "makes it exit with 1.\n";
}

HostCommandLine ParseHostCommandLine(const std::vector<std::string>& args, std::string& error) {
  HostCommandLine options;
  // Cleared first, so an empty text after the call means success even when the caller reuses the
  // string.
  error.clear();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // The walk goes on after a help flag: a bad option behind it still sets `error`, with `help`
      // already true.
      options.help = true;
      continue;
    }
    // Keep this list in step with the chain below. An option named only here would be accepted and
    // its value dropped, since `ok` starts out true; one named only there would be refused as
    // unknown.
    const bool takesValue = arg == "--data" || arg == "--prefs" || arg == "--frames" ||
                            arg == "--seconds" || arg == "--fps" || arg == "--seed" ||
                            arg == "--input" || arg == "--summary" || arg == "--start-time";
    if (!takesValue) {
      error = fmt::format("unknown option '{}'", arg);
      return options;
    }
    if (i + 1 >= args.size()) {
      error = fmt::format("{} needs a value", arg);
      return options;
    }
    // The next argument is taken whatever it looks like, so "--data --help" names a folder
    // "--help". An option given twice keeps its last value.
    const std::string& value = args[++i];
    bool ok = true;
    if (arg == "--data") {
      options.data = value;
    } else if (arg == "--prefs") {
      // An empty name would put the saves in a folder that is not there.
      ok = !value.empty();
      options.prefs = value;
    } else if (arg == "--frames") {
      long frames = 0;
      // Zero is a valid count; the optional tells "--frames 0" from an option not given.
      ok = ParseNumber(value, frames) && frames >= 0;
      if (ok)
        options.frames = frames;
    } else if (arg == "--seconds") {
      double seconds = 0;
      // from_chars also reads "inf" and "nan" into a double, so the finite test is needed as well
      // as the range.
      ok = ParseNumber(value, seconds) && std::isfinite(seconds) && seconds >= 0;
      if (ok)
        options.seconds = seconds;
    } else if (arg == "--fps") {
      ok = ParseNumber(value, options.frameRate) && options.frameRate > 0 &&
           options.frameRate <= 1000;
    } else if (arg == "--seed") {
      // The seed is unsigned, and from_chars takes no minus sign for such a type: "-1" is refused,
      // not wrapped to a huge seed.
      ok = ParseNumber(value, options.seed);
    } else if (arg == "--input") {
      ok = !value.empty();
      options.input = value;
    } else if (arg == "--summary") {
      ok = !value.empty();
      options.summary = value;
    } else if (arg == "--start-time") {
      std::int64_t seconds = 0;
      ok = ParseNumber(value, seconds) && seconds >= 0;
      // The bound in whole seconds, 9223372036 on a nanosecond clock. A larger start would
      // overflow the count once made a time point, so it gets its own message and returns before
      // the general one below can replace it.
      const std::int64_t last = kCalendarEnd.time_since_epoch() / std::chrono::seconds(1);
      if (ok && seconds > last) {
        error = fmt::format("--start-time: {} is past the end of the game's calendar ({}, {})",
                            value, last, reflect::DateTime::FromUtc(kCalendarEnd).ToIsoString());
        return options;
      }
      if (ok)
        options.startTime = seconds;
    }
    if (!ok) {
      error = fmt::format("{}: '{}' is not a valid value", arg, value);
      return options;
    }
  }
  return options;
}

}  // namespace zorrel::app
