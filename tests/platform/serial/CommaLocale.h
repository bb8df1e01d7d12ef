// Switches the process to a locale whose decimal separator is a comma for the span of a test,
// so number formatting that leans on the locale shows up as "0,5". Builds a German locale in a
// temporary folder when the machine has none installed.
#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>

namespace zorrel::testing {

class CommaLocale {
 public:
  CommaLocale() : previousC_(std::setlocale(LC_ALL, nullptr)), previousCpp_(std::locale()) {
    active_ = Switch();
    std::locale::global(std::locale(std::locale::classic(), new Comma));
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, previousC_.c_str());
    std::locale::global(previousCpp_);
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // True when the C library itself now writes "1,5".
  bool Active() const { return active_; }

 private:
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };

  static bool Writes1Comma5() {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    return std::string(text) == "1,5";
  }

  static bool Switch() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
      if (std::setlocale(LC_ALL, name) && Writes1Comma5())
        return true;
    }
    const auto folder = std::filesystem::temp_directory_path() / "zorrel-locales";
    const auto compiled = folder / "de_DE.UTF-8";
    if (!std::filesystem::exists(compiled / "LC_NUMERIC")) {
      std::filesystem::create_directories(folder);
      const std::string command =
          "localedef -i de_DE -f UTF-8 '" + compiled.string() + "' >/dev/null 2>&1";
      if (std::system(command.c_str()) != 0 && !std::filesystem::exists(compiled / "LC_NUMERIC")) {
        return false;
      }
    }
    setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") && Writes1Comma5();
  }

  std::string previousC_;
  std::locale previousCpp_;
  bool active_ = false;
};

}  // namespace zorrel::testing
