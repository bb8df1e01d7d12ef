// The options of the `zorrel` host program, read from its command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zorrel::app {

struct HostCommandLine {
  std::filesystem::path data = "assets";
  std::filesystem::path prefs = "zorrel-prefs.json";
  std::optional<long> frames;
  std::optional<double> seconds;
  int frameRate = 60;
  std::uint64_t seed = 0;
  bool help = false;
};

// Reads the arguments (without the program name). A bad option or value is an error text in
// `error`, and the rest is left at its default.
HostCommandLine ParseHostCommandLine(const std::vector<std::string>& args, std::string& error);
std::string HostUsage();

}  // namespace zorrel::app
