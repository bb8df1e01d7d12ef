/*
 * Turns each recorded call into a JSON object stamped with frame and time, writes it to the log
 * file if one is open, and keeps it in lines_, which Calls and Count search. The file is opened by
 * the first Write, so the log folder must be set before then.
 */
#include "platform/sdk/ServiceLog.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/sdk/SdkSettings.h"

namespace zorrel::sdk {

ServiceLog::ServiceLog(std::string service) : service_(std::move(service)) {}

ServiceLog::~ServiceLog() = default;

void ServiceLog::Write(std::string_view call, nlohmann::json details) {
  engine::Host& host = host_ != nullptr ? *host_ : engine::Host::Current();
  nlohmann::json line = nlohmann::json::object();
  line["frame"] = host.time().frameCount;
  line["realtime"] = host.clock().RealtimeSinceStartup();
  line["service"] = service_;
  line["call"] = call;
  // Details are merged over the stamps: a member named "call" would replace the name that Calls
  // and Count look for.
  if (details.is_object()) {
    for (auto& [key, value] : details.items())
      line[key] = std::move(value);
  }

  if (!fileTried_) {
    // Set before the attempt, so a file that cannot be opened gives one warning and is not tried
    // again.
    fileTried_ = true;
    const std::filesystem::path& folder = host.Get<SdkSettings>().logFolder;
    if (!folder.empty()) {
      // The code is not examined: if the folder cannot be made, opening the file fails and the
      // warning below reports it.
      std::error_code error;
      std::filesystem::create_directories(folder, error);
      const std::filesystem::path path = folder / (service_ + ".jsonl");
      file_.reset(std::fopen(path.c_str(), "w"));  // one file per run
      if (!file_) {
        engine::Debug::LogWarning("[" + service_ + "] cannot write its log to " + path.string());
      }
    }
  }
  if (file_) {
    // Text the game passed on may not be valid UTF-8; the log shows it with replacements.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::fwrite(text.data(), 1, text.size(), file_.get());
    // Flushed line by line so that the calls so far are in the file even if the program stops
    // abruptly.
    std::fflush(file_.get());
  }
  lines_.push_back(std::move(line));
}

std::vector<nlohmann::json> ServiceLog::Calls(std::string_view call) const {
  std::vector<nlohmann::json> found;
  for (const auto& line : lines_) {
    // Reading a const JSON object by key requires the key to exist; Write puts "call" in every
    // line.
    if (line["call"] == call)
      found.push_back(line);
  }
  return found;
}

int ServiceLog::Count(std::string_view call) const {
  int count = 0;
  for (const auto& line : lines_)
    count += line["call"] == call ? 1 : 0;
  return count;
}

}  // namespace zorrel::sdk
