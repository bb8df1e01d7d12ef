/*
 * Builds time-ordered lists of touch and key events, either from chained calls in code or from
 * JSON text. Both ways end in Add, which places each event by its time, so neither calls nor file
 * entries need to come in time order. Parse checks an entry before adding its events, and a bad
 * one throws InputScriptError, so the caller gets no partial script. Load reads a whole file and
 * hands its text to Parse. Taps and drags are broken into plain down, move and up events here,
 * while a key press stays a single event.
 */
#include "platform/input/InputEvent.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/serial/Json.h"

namespace zorrel::input {
namespace {

struct KeyNameEntry {
  KeyCode key;
  std::string_view name;
};
// Order matters, since KeyName returns the first row with its key: Escape is written as "Escape",
// yet both "Escape" and "Back" are read as it. KeyCode::None has no row, so the name "None" counts
// as unknown.
constexpr std::array<KeyNameEntry, 6> kKeyNames{{{KeyCode::Escape, "Escape"},
                                                 {KeyCode::Escape, "Back"},
                                                 {KeyCode::Space, "Space"},
                                                 {KeyCode::Return, "Return"},
                                                 {KeyCode::Backspace, "Backspace"},
                                                 {KeyCode::Tab, "Tab"}}};

// Callers first check that the entry has a position, because at() would throw the JSON library's
// own exception rather than InputScriptError. The index, counted from 0, serves only the message.
glm::vec2 ReadPosition(const nlohmann::json& entry, std::size_t index) {
  const auto& p = entry.at("position");
  if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
    throw InputScriptError(
        fmt::format("input script: event {} has a position that is not [x, y]", index));
  }
  return {p[0].get<float>(), p[1].get<float>()};
}

}  // namespace

std::string_view KeyName(KeyCode key) {
  for (const auto& entry : kKeyNames) {
    if (entry.key == key)
      return entry.name;
  }
  return "None";
}

KeyCode KeyFromName(std::string_view name) {
  for (const auto& entry : kKeyNames) {
    if (entry.name == name)
      return entry.key;
  }
  return KeyCode::None;
}

void InsertInTimeOrder(std::vector<InputEvent>& events, const InputEvent& event) {
  // Finds the first event strictly later than the new one. With times 1, 2, 2, 3 a new event at 2
  // goes in just before the 3, behind both equal ones.
  auto at = std::upper_bound(events.begin(), events.end(), event.time,
                             [](double t, const InputEvent& e) { return t < e.time; });
  events.insert(at, event);
}

InputScript& InputScript::Add(InputEvent event) {
  InsertInTimeOrder(events_, event);
  return *this;
}

InputScript& InputScript::Down(double time, glm::vec2 position, int finger) {
  return Add(
      {.time = time, .kind = InputEvent::Kind::Down, .finger = finger, .position = position});
}
InputScript& InputScript::Move(double time, glm::vec2 position, int finger) {
  return Add(
      {.time = time, .kind = InputEvent::Kind::Move, .finger = finger, .position = position});
}
InputScript& InputScript::Up(double time, glm::vec2 position, int finger) {
  return Add({.time = time, .kind = InputEvent::Kind::Up, .finger = finger, .position = position});
}
InputScript& InputScript::Tap(double time, glm::vec2 position, int finger) {
  // Both events carry the same time, so the down must be added first to stay first.
  Down(time, position, finger);
  return Up(time, position, finger);
}
InputScript& InputScript::Drag(double time, glm::vec2 from, glm::vec2 to, double duration,
                               int steps, int finger) {
  // Keeps the division below from dividing by zero; zero or negative steps give one move straight
  // to the end.
  steps = std::max(steps, 1);
  Down(time, from, finger);
  for (int i = 1; i <= steps; ++i) {
    // From (0, 0) to (100, 0) at time 1 with duration 0.4 and 4 steps, the moves fall at 1.1, 1.2,
    // 1.3 and 1.4 with x at 25, 50, 75 and 100. The last move shares its time with the up, which
    // is added later and so stays behind it.
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    Move(time + duration * f, from + (to - from) * f, finger);
  }
  return Up(time + duration, to, finger);
}
InputScript& InputScript::Key(double time, KeyCode key) {
  return Add({.time = time, .kind = InputEvent::Kind::KeyPress, .key = key});
}

InputScript InputScript::Parse(std::string_view text) {
  nlohmann::json doc;
  try {
    // The depth check runs before the parse and inside the try, so a failure of either reaches the
    // caller as InputScriptError.
    serial::CheckJsonDepth(text);
    doc = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    throw InputScriptError(fmt::format("input script: not JSON ({})", e.what()));
  }
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
    throw InputScriptError("input script: expected an object with an \"events\" array");
  }
  InputScript script;
  std::size_t index = 0;
  for (const auto& entry : doc["events"]) {
    if (!entry.is_object() || !entry.contains("time") || !entry["time"].is_number() ||
        !entry.contains("type") || !entry["type"].is_string()) {
      throw InputScriptError(
          fmt::format("input script: event {} needs a numeric \"time\" and a \"type\"", index));
    }
    const double time = entry["time"].get<double>();
    if (!(time >= 0)) {
      throw InputScriptError(fmt::format("input script: event {} has a negative time", index));
    }
    const std::string type = entry["type"].get<std::string>();
    int finger = 0;
    if (entry.contains("finger")) {
      if (!entry["finger"].is_number_integer() || entry["finger"].get<int>() < 0) {
        throw InputScriptError(fmt::format(
            "input script: event {} has a finger that is not a whole number >= 0", index));
      }
      finger = entry["finger"].get<int>();
    }
    // An up or cancel may leave its position out. It is then marked as having none, so that the
    // default (0, 0) is not taken for a real point on the screen.
    auto pointer = [&](InputEvent::Kind kind, bool positionRequired) {
      InputEvent e{.time = time, .kind = kind, .finger = finger};
      if (entry.contains("position")) {
        e.position = ReadPosition(entry, index);
      } else if (positionRequired) {
        throw InputScriptError(
            fmt::format("input script: event {} ({}) has no position", index, type));
      } else {
        e.hasPosition = false;
      }
      script.Add(e);
    };
    auto key = [&](InputEvent::Kind kind) {
      // A missing key, a value that is not a string and an unknown name all become None, so the
      // one check below covers them.
      const KeyCode code = entry.contains("key") && entry["key"].is_string()
                               ? KeyFromName(entry["key"].get<std::string>())
                               : KeyCode::None;
      if (code == KeyCode::None) {
        throw InputScriptError(fmt::format("input script: event {} names no known key", index));
      }
      script.Add({.time = time, .kind = kind, .key = code});
    };
    if (type == "down") {
      pointer(InputEvent::Kind::Down, true);
    } else if (type == "move") {
      pointer(InputEvent::Kind::Move, true);
    } else if (type == "up") {
      pointer(InputEvent::Kind::Up, false);
    } else if (type == "cancel") {
      pointer(InputEvent::Kind::Cancel, false);
    } else if (type == "tap") {
      pointer(InputEvent::Kind::Down, true);
      pointer(InputEvent::Kind::Up, true);
    } else if (type == "key") {
      key(InputEvent::Kind::KeyPress);
    } else if (type == "keyDown") {
      key(InputEvent::Kind::KeyDown);
    } else if (type == "keyUp") {
      key(InputEvent::Kind::KeyUp);
    } else {
      throw InputScriptError(
          fmt::format("input script: event {} has the unknown type \"{}\"", index, type));
    }
    // Counts entries, not events: a tap adds two events but moves the index by one, so messages
    // point at the place in the array.
    ++index;
  }
  return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw InputScriptError(fmt::format("input script: cannot read {}", file.string()));
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return Parse(text.str());
  } catch (const InputScriptError& e) {
    // Names the file in front of the reason, as in "a.json: input script: event 2 has a negative
    // time".
    throw InputScriptError(fmt::format("{}: {}", file.string(), e.what()));
  }
}

}  // namespace zorrel::input
