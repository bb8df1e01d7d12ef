// A play script of the host: one JSON object a line, each a step of play at a time of the game's
// unscaled clock (with the time the script kept the game paused), run in order. Blank lines and
// lines starting with '#' or "//" are skipped.
//   {"t": 1.0, "joystick": [x, y], "for": 2.5}   hold the HUD joystick in a direction
//   {"t": 4, "walkTo": "Zone0/Dispensers/Carrot", "within": 20}   steer the player there
//   {"t": 9, "stay": 3}                          let go and stand for that long
//   {"t": 12, "press": "Canvas/HUD/StoreButton"} press a UI button by its object path
//   {"back": true} {"pause": true} {"resume": true, "away": 3600} {"quit": true}
// A step without "t" starts when the one before it has finished.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace zorrel::app {

struct PlayStep {
  enum class Kind { Joystick, WalkTo, Stay, Press, Back, Pause, Resume, Quit };

  int line = 0;  // in the script file, from 1
  Kind kind = Kind::Stay;
  std::optional<double> time;  // seconds of unscaled game time and of time paused
  glm::vec2 direction{0, 0};   // joystick: x right, y up, length at most 1
  double duration = 0;         // joystick "for", stay; walkTo "within"; resume "away"
  std::string target;          // walkTo object, press button
};

std::string_view PlayStepName(PlayStep::Kind kind);

// A script that cannot be played: the message starts with "line N: " and says what was wrong.
class PlayScriptError : public std::runtime_error {
 public:
  PlayScriptError(int line, const std::string& message);
  int Line() const { return line_; }

 private:
  int line_;
};

// The largest play script that is read (a day of scripted play is far below).
inline constexpr std::uintmax_t kMaxPlayScriptSize = 16u << 20;

// Reads the whole script; the first broken line throws. A line must be UTF-8 without NUL bytes.
std::vector<PlayStep> ParsePlayScript(std::string_view text);
// Reads a regular file of at most kMaxPlayScriptSize bytes; anything else (a folder, a device,
// a FIFO, a file that cannot be opened) throws a PlayScriptError of line 0.
std::vector<PlayStep> LoadPlayScript(const std::filesystem::path& file);
// Throws for the first step after which a calendar started at `start` could have passed `end`,
// counting the script's waits, durations and time away.
void CheckCalendar(const std::vector<PlayStep>& steps, std::chrono::system_clock::time_point start,
                   std::chrono::system_clock::time_point end);

}  // namespace zorrel::app
