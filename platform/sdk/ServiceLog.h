// What one outside-service stand-in was told, in the order it was told: kept in memory for tests
// and, when the Host names a log folder, written as JSON lines to "<folder>/<service>.jsonl" so a
// person can read after a run what the game sent where. Each line carries the frame and the real
// time of the call, never the wall clock, so two runs of one script give the same file.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorrel::engine {
class Host;
}

namespace zorrel::sdk {

class ServiceLog {
 public:
  explicit ServiceLog(std::string service);
  ~ServiceLog();
  ServiceLog(const ServiceLog&) = delete;
  ServiceLog& operator=(const ServiceLog&) = delete;

  // The Host whose settings name the log folder and whose frame and clock stamp the lines; the
  // current Host until bound.
  void Bind(engine::Host& host) { host_ = &host; }

  // Records one call; `details` is a JSON object whose members join the line.
  void Write(std::string_view call, nlohmann::json details = nlohmann::json::object());

  const std::vector<nlohmann::json>& Lines() const { return lines_; }
  // The calls recorded under `call`, in order.
  std::vector<nlohmann::json> Calls(std::string_view call) const;
  int Count(std::string_view call) const;

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  engine::Host* host_ = nullptr;
  std::string service_;
  std::vector<nlohmann::json> lines_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  bool fileTried_ = false;
};

}  // namespace zorrel::sdk
