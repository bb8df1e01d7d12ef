#include "app/PlayScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace zorrel::app {
namespace {

using Json = nlohmann::json;
using Kind = PlayStep::Kind;

struct ActionName {
  const char* key;
  Kind kind;
  const char* option;  // the one duration key that goes with it, or null
};

constexpr ActionName kActions[] = {
    {"joystick", Kind::Joystick, "for"}, {"walkTo", Kind::WalkTo, "within"},
    {"stay", Kind::Stay, nullptr},       {"press", Kind::Press, nullptr},
    {"back", Kind::Back, nullptr},       {"pause", Kind::Pause, nullptr},
    {"resume", Kind::Resume, "away"},    {"quit", Kind::Quit, nullptr},
};

constexpr double kDefaultWithin = 20;

const ActionName* FindAction(std::string_view key) {
  for (const ActionName& action : kActions) {
    if (key == action.key)
      return &action;
  }
  return nullptr;
}

bool IsOption(std::string_view key) {
  return key == "t" || key == "for" || key == "within" || key == "away";
}

double Number(const Json& value, std::string_view key, int line) {
  if (!value.is_number())
    throw PlayScriptError(line, fmt::format("'{}' must be a number", key));
  const double number = value.get<double>();
  if (!std::isfinite(number))
    throw PlayScriptError(line, fmt::format("'{}' must be a finite number", key));
  return number;
}

double Duration(const Json& value, std::string_view key, int line) {
  const double seconds = Number(value, key, line);
  if (seconds < 0)
    throw PlayScriptError(line, fmt::format("'{}' is a negative duration ({})", key, seconds));
  return seconds;
}

std::string Path(const Json& value, std::string_view key, int line) {
  if (!value.is_string() || value.get<std::string>().empty())
    throw PlayScriptError(line, fmt::format("'{}' must name an object path", key));
  return value.get<std::string>();
}

PlayStep ParseStep(const Json& object, int line) {
  if (!object.is_object())
    throw PlayScriptError(line, "a step must be a JSON object");
  const ActionName* action = nullptr;
  for (const auto& [key, value] : object.items()) {
    if (IsOption(key))
      continue;
    const ActionName* found = FindAction(key);
    if (found == nullptr)
      throw PlayScriptError(line, fmt::format("unknown action '{}'", key));
    if (action != nullptr)
      throw PlayScriptError(line,
                            fmt::format("one action a line: '{}' and '{}'", action->key, key));
    action = found;
  }
  if (action == nullptr)
    throw PlayScriptError(line, "no action on the line");
  for (const char* option : {"for", "within", "away"}) {
    if (object.contains(option) &&
        (action->option == nullptr || option != std::string_view(action->option)))
      throw PlayScriptError(line, fmt::format("'{}' does not go with '{}'", option, action->key));
  }

  PlayStep step;
  step.line = line;
  step.kind = action->kind;
  if (object.contains("t")) {
    step.time = Number(object["t"], "t", line);
    if (*step.time < 0)
      throw PlayScriptError(line, fmt::format("'t' is before the start ({})", *step.time));
  }
  const Json& value = object[action->key];
  switch (action->kind) {
    case Kind::Joystick: {
      if (!value.is_array() || value.size() != 2)
        throw PlayScriptError(line, "'joystick' must be a direction [x, y]");
      step.direction = {static_cast<float>(Number(value[0], "joystick", line)),
                        static_cast<float>(Number(value[1], "joystick", line))};
      if (!object.contains("for"))
        throw PlayScriptError(line, "'joystick' needs 'for' (seconds to hold it)");
      step.duration = Duration(object["for"], "for", line);
      break;
    }
    case Kind::WalkTo:
      step.target = Path(value, "walkTo", line);
      step.duration =
          object.contains("within") ? Duration(object["within"], "within", line) : kDefaultWithin;
      break;
    case Kind::Stay:
      step.duration = Duration(value, "stay", line);
      break;
    case Kind::Press:
      step.target = Path(value, "press", line);
      break;
    case Kind::Resume:
      step.duration = object.contains("away") ? Duration(object["away"], "away", line) : 0;
      [[fallthrough]];
    case Kind::Back:
    case Kind::Pause:
    case Kind::Quit:
      if (value != true)
        throw PlayScriptError(line, fmt::format("'{}' must be true", action->key));
      break;
  }
  return step;
}

}  // namespace

std::string_view PlayStepName(PlayStep::Kind kind) {
  for (const ActionName& action : kActions) {
    if (action.kind == kind)
      return action.key;
  }
  return "?";
}

PlayScriptError::PlayScriptError(int line, const std::string& message)
    : std::runtime_error(line > 0 ? fmt::format("line {}: {}", line, message) : message),
      line_(line) {}

std::vector<PlayStep> ParsePlayScript(std::string_view text) {
  std::vector<PlayStep> steps;
  std::optional<double> lastTime;
  int line = 0;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    std::string_view row = text.substr(from, end - from);
    from = end + 1;
    ++line;
    while (!row.empty() && (row.back() == '\r' || row.back() == ' ' || row.back() == '\t'))
      row.remove_suffix(1);
    while (!row.empty() && (row.front() == ' ' || row.front() == '\t'))
      row.remove_prefix(1);
    if (row.empty() || row.front() == '#' || row.substr(0, 2) == "//")
      continue;
    Json object;
    try {
      object = Json::parse(row);
    } catch (const Json::parse_error& e) {
      throw PlayScriptError(line, fmt::format("not valid JSON ({})", e.what()));
    }
    PlayStep step = ParseStep(object, line);
    if (step.time) {
      if (lastTime && *step.time < *lastTime)
        throw PlayScriptError(
            line, fmt::format("'t' {} is before the previous step's {}", *step.time, *lastTime));
      lastTime = step.time;
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

std::vector<PlayStep> LoadPlayScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw PlayScriptError(0, fmt::format("the play script {} cannot be read", file.string()));
  std::stringstream text;
  text << in.rdbuf();
  return ParsePlayScript(text.str());
}

}  // namespace zorrel::app
