// What a finger or a key did, and when: the unit of an input script. A script is a list of these
// in time order; the input system applies each one in the first frame whose unscaled time has
// reached it, so a recorded session replays the same way at any frame rate.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace zorrel::input {

// The keys the game reads. The phone's back button arrives as Escape.
enum class KeyCode { None, Escape, Space, Return, Backspace, Tab };

std::string_view KeyName(KeyCode key);
// Escape for "Escape" or "Back"; None for a name that is not a key.
KeyCode KeyFromName(std::string_view name);

struct InputEvent {
  enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, KeyPress };

  double time = 0;  // seconds of unscaled game time
  Kind kind = Kind::Down;
  int finger = 0;
  glm::vec2 position{0, 0};  // screen pixels, origin bottom left
  bool hasPosition = true;   // an up or cancel without one stays where the finger was
  KeyCode key = KeyCode::None;
};

// Puts `event` into a list kept in time order, after every event of its time or earlier, so
// events of one time keep the order they came in.
void InsertInTimeOrder(std::vector<InputEvent>& events, const InputEvent& event);

// A script that could not be read: the message names the entry and what was wrong with it.
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds scripts from code: taps, drags and key presses at given times.
class InputScript {
 public:
  InputScript& Down(double time, glm::vec2 position, int finger = 0);
  InputScript& Move(double time, glm::vec2 position, int finger = 0);
  InputScript& Up(double time, glm::vec2 position, int finger = 0);
  InputScript& Tap(double time, glm::vec2 position, int finger = 0);
  // Down at `from`, `steps` even moves to `to` spread over `duration`, up at `to`.
  InputScript& Drag(double time, glm::vec2 from, glm::vec2 to, double duration, int steps = 4,
                    int finger = 0);
  // Key down and, one frame later, key up.
  InputScript& Key(double time, KeyCode key);

  const std::vector<InputEvent>& Events() const { return events_; }
  std::vector<InputEvent> Take() { return std::move(events_); }

  // The JSON form:
  //   { "events": [ { "time": 1.5, "type": "down", "position": [540, 960], "finger": 0 },
  //                 { "time": 2.0, "type": "key", "key": "Escape" } ] }
  // Types: down, move, up, cancel, tap, key (a press), keyDown, keyUp.
  static InputScript Parse(std::string_view json);
  static InputScript Load(const std::filesystem::path& file);

 private:
  InputScript& Add(InputEvent event);
  std::vector<InputEvent> events_;
};

}  // namespace zorrel::input
