/*
 * Reads a play script into a list of steps and refuses it whole at the first fault, so a caller
 * never gets half a script. LoadPlayScript opens the file, bounds its size and hands the text to
 * ParsePlayScript, which goes line by line and has ParseStep turn each JSON object into a step.
 * The table kActions ties every action key to its kind and its option, for the parser and for
 * PlayStepName alike. Faults are thrown as PlayScriptError with the line they are on, or 0 when
 * the file itself is at fault. CheckCalendar is a separate pass over parsed steps, as it needs the
 * calendar's start.
 */
#include "app/PlayScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/reflect/DateTime.h"
#include "platform/serial/Utf8.h"

namespace zorrel::app {
namespace {

using Json = nlohmann::json;
using Kind = PlayStep::Kind;

struct ActionName {
  const char* key;
  Kind kind;
  const char* option;  // the one duration key that goes with it, or null
};

// A new kind needs a row here and a case in ParseStep; without the row its key is unknown to the
// parser and PlayStepName gives "?".
constexpr ActionName kActions[] = {
    {"joystick", Kind::Joystick, "for"}, {"walkTo", Kind::WalkTo, "within"},
    {"stay", Kind::Stay, nullptr},       {"press", Kind::Press, nullptr},
    {"back", Kind::Back, nullptr},       {"pause", Kind::Pause, nullptr},
    {"resume", Kind::Resume, "away"},    {"quit", Kind::Quit, nullptr},
};

constexpr double kDefaultWithin = 20;
// A year of game time: no step of a script waits or lasts longer.
constexpr double kLongestTime = 365.0 * 24 * 60 * 60;

const ActionName* FindAction(std::string_view key) {
  for (const ActionName& action : kActions) {
    if (key == action.key)
      return &action;
  }
  return nullptr;
}

// These keys are passed over in the search for the action. A new option missing here would be
// reported as an unknown action.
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

// Times of play (`t` and every duration but the time away, which the calendar bounds) stay
// within a year of game time.
double WithinAYear(double seconds, std::string_view key, int line) {
  if (seconds > kLongestTime)
    throw PlayScriptError(line,
                          fmt::format("'{}' is beyond a year of game time ({} s)", key, seconds));
  return seconds;
}

double PlayTime(const Json& value, std::string_view key, int line) {
  return WithinAYear(Duration(value, key, line), key, line);
}

std::string Path(const Json& value, std::string_view key, int line) {
  if (!value.is_string() || value.get<std::string>().empty())
    throw PlayScriptError(line, fmt::format("'{}' must name an object path", key));
  return value.get<std::string>();
}

// Works in two passes: the first finds the one action among the keys, the second checks the
// options against it. Only then are values read, so a misplaced option is reported before a bad
// value.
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
  // `t` is not in this list because it goes with every action. {"stay": 3, "for": 2} is refused,
  // as stay takes its duration as its own value and has no option.
  for (const char* option : {"for", "within", "away"}) {
    if (object.contains(option) &&
        (action->option == nullptr || option != std::string_view(action->option)))
      throw PlayScriptError(line, fmt::format("'{}' does not go with '{}'", option, action->key));
  }

  PlayStep step;
  step.line = line;
  step.kind = action->kind;
  if (object.contains("t")) {
    // `object` is const, and indexing a const JSON object needs the key to be there, hence the
    // test with contains before each optional key.
    const double time = Number(object["t"], "t", line);
    if (time < 0)
      throw PlayScriptError(line, fmt::format("'t' is before the start ({})", time));
    step.time = WithinAYear(time, "t", line);
  }
  // The key is known to be there: `action` was found by going through this object's own keys.
  const Json& value = object[action->key];
  switch (action->kind) {
    case Kind::Joystick: {
      if (!value.is_array() || value.size() != 2)
        throw PlayScriptError(line, "'joystick' must be a direction [x, y]");
      // Any length is accepted here; PlayRunner scales a direction longer than 1 down to a full
      // push.
      step.direction = {static_cast<float>(Number(value[0], "joystick", line)),
                        static_cast<float>(Number(value[1], "joystick", line))};
      if (!object.contains("for"))
        throw PlayScriptError(line, "'joystick' needs 'for' (seconds to hold it)");
      step.duration = PlayTime(object["for"], "for", line);
      break;
    }
    case Kind::WalkTo:
      step.target = Path(value, "walkTo", line);
      step.duration =
          object.contains("within") ? PlayTime(object["within"], "within", line) : kDefaultWithin;
      break;
    case Kind::Stay:
      step.duration = PlayTime(value, "stay", line);
      break;
    case Kind::Press:
      step.target = Path(value, "press", line);
      break;
    case Kind::Resume:
      // Falls through because a resume must also have the value true: {"resume": false} is refused
      // even with a valid `away`.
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

// Lines count from 1, so 0 stands for a fault of the whole file and leaves the message without a
// line prefix.
PlayScriptError::PlayScriptError(int line, const std::string& message)
    : std::runtime_error(line > 0 ? fmt::format("line {}: {}", line, message) : message),
      line_(line) {}

std::vector<PlayStep> ParsePlayScript(std::string_view text) {
  std::vector<PlayStep> steps;
  std::optional<double> lastTime;
  int line = 0;
  std::size_t from = 0;
  // Runs while `from` is at most the size, so a last row without a newline is read too. For "a\nb"
  // the rows start at 0 and 2, then `from` is 4 and the loop ends. An empty text is one empty row
  // and gives an empty list.
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    std::string_view row = text.substr(from, end - from);
    from = end + 1;
    // Counts blank and comment rows as well, so the number in a message is the line in the file.
    ++line;
    // Checked before anything is skipped: a NUL would otherwise end the text the parser sees.
    if (const std::size_t nul = row.find('\0'); nul != std::string_view::npos)
      throw PlayScriptError(line, fmt::format("a NUL byte at column {}", nul + 1));
    if (const std::size_t bad = serial::FindInvalidUtf8(row); bad != std::string_view::npos)
      throw PlayScriptError(line, fmt::format("not valid UTF-8 at column {}", bad + 1));
    // The '\r' of a Windows line end goes here. The columns in the messages above count bytes from
    // the start of the untrimmed row.
    while (!row.empty() && (row.back() == '\r' || row.back() == ' ' || row.back() == '\t'))
      row.remove_suffix(1);
    while (!row.empty() && (row.front() == ' ' || row.front() == '\t'))
      row.remove_prefix(1);
    // A comment takes a whole row; a '#' behind a step's JSON makes the row invalid.
    if (row.empty() || row.front() == '#' || row.substr(0, 2) == "//")
      continue;
    PlayStep step;
    try {
      // A PlayScriptError thrown by ParseStep passes both handlers, as it is no JSON exception,
      // and keeps its own text. The parse error comes first because it derives from the type
      // caught second.
      step = ParseStep(Json::parse(row), line);
    } catch (const Json::parse_error& e) {
      throw PlayScriptError(line, fmt::format("not valid JSON ({})", e.what()));
    } catch (const Json::exception& e) {
      // A number too large for a double, or a value of the wrong kind deep in a step.
      throw PlayScriptError(line, fmt::format("a value cannot be read ({})", e.what()));
    }
    if (step.time) {
      // Equal times are allowed. A step without `t` is not compared and leaves `lastTime` alone,
      // so the next one with a `t` is held against the last that had one.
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
  const std::string name = file.string();
  const auto refuse = [&name](const std::string& why) {
    return PlayScriptError(0, fmt::format("the play script {} cannot be read: {}", name, why));
  };
  // Opened without waiting, so a FIFO with no writer is refused rather than waited on; what is
  // read is then checked on the open file itself, not on a name that may change meanwhile.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    throw refuse(std::strerror(errno));
  // Closes the descriptor on every way out, the throws below included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    throw refuse(std::strerror(errno));
  if (S_ISDIR(info.st_mode))
    throw refuse("it is a folder, not a regular file");
  if (!S_ISREG(info.st_mode))
    throw refuse("it is not a regular file");
  // Refused before the buffer is made, so a huge file costs no memory.
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxPlayScriptSize)
    throw refuse(fmt::format("it is larger than {} MiB", kMaxPlayScriptSize >> 20));
  // Read to at most one byte past the limit: a file that grew since is refused the same way.
  std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t size = 0;
  while (true) {
    // The spare byte lets an unchanged file finish without growing the buffer: 100 bytes go into
    // 101, and the next read returns 0. A full buffer means the file grew, so it doubles, here to
    // 202, up to one byte past the limit; filling that one is the refusal. A file of exactly the
    // limit still passes.
    if (size == text.size()) {
      if (size > kMaxPlayScriptSize)
        throw refuse(fmt::format("it is larger than {} MiB", kMaxPlayScriptSize >> 20));
      text.resize(std::min<std::size_t>(size * 2, kMaxPlayScriptSize + 1));
    }
    const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      throw refuse(std::strerror(errno));
    if (got == 0)
      break;
    size += static_cast<std::size_t>(got);
  }
  // Cuts off the unused end of the buffer, whose NUL bytes ParsePlayScript would refuse.
  text.resize(size);
  return ParsePlayScript(text);
}

// Throws at the first step that takes the running sum past the room between `start` and `end`, so
// the message has a line to name; landing exactly on the end is allowed.
void CheckCalendar(const std::vector<PlayStep>& steps, std::chrono::system_clock::time_point start,
                   std::chrono::system_clock::time_point end) {
  using Seconds = std::chrono::duration<double>;
  // Kept as seconds in a double: adding up many long durations as nanoseconds could overflow
  // before the comparison.
  const double room = std::chrono::duration_cast<Seconds>(end - start).count();
  // The latest the clock can be once a step is over: every wait, duration and time away so far
  // added up, as though none overlapped.
  double reach = 0;
  for (const PlayStep& step : steps) {
    if (step.time)
      reach = std::max(reach, *step.time);
    reach += step.duration;
    if (reach > room)
      throw PlayScriptError(
          step.line,
          fmt::format("'{}' takes the calendar past its end ({})",
                      step.kind == PlayStep::Kind::Resume ? "away" : PlayStepName(step.kind),
                      reflect::DateTime::FromUtc(end).ToIsoString()));
  }
}

}  // namespace zorrel::app
