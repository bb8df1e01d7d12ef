// A folder of one test's own in the temp directory: fresh and empty when it is made, and gone,
// with all that the test wrote into it, when the object goes, so a run of the suite leaves
// nothing behind.
#pragma once

#include <filesystem>
#include <string_view>

namespace zorrel::testing {

class TempFolder {
 public:
  // Named by `tag`, the process and the running test, so two runs side by side (or two tests
  // of one run) never share it.
  explicit TempFolder(std::string_view tag);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace zorrel::testing
