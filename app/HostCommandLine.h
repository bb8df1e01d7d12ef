// The options of the `zorrel` host program, read from its command line.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zorrel::app {

// The last whole second the game's clock holds (2262-04-11T23:47:16Z): a time point counts
// nanoseconds, so its calendar ends long before the date-time's own (year 9999) does.
inline constexpr std::chrono::system_clock::time_point kCalendarEnd =
    std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::time_point::max());

struct HostCommandLine {
  std::filesystem::path data = "assets";
  std::filesystem::path prefs = "zorrel-prefs.json";
  std::optional<long> frames;
  std::optional<double> seconds;
  int frameRate = 60;
  std::uint64_t seed = 0;
  // A play script to play (see PlayScript.h); the run ends when it has been played.
  std::filesystem::path input;
  // Where to write the exit summary as one JSON object.
  std::filesystem::path summary;
  // The calendar's start, in seconds since 1970-01-01 UTC; the machine's present when absent.
  std::optional<std::int64_t> startTime;
  bool help = false;
};

// Reads the arguments (without the program name). A bad option or value is an error text in
// `error`, and the rest is left at its default.
HostCommandLine ParseHostCommandLine(const std::vector<std::string>& args, std::string& error);
std::string HostUsage();

}  // namespace zorrel::app
