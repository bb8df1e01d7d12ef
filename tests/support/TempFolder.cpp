/*
 * Derives a folder path from tag, process id and test name, empties it on construction and deletes
 * it on destruction.
 */
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include <unistd.h>

namespace zorrel::testing {

TempFolder::TempFolder(std::string_view tag) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name()
                                     : std::string("test");
  // Names of parameterised tests contain slashes, which would otherwise nest folders and leave the
  // outer ones behind.
  for (char& c : name) {
    if (c == '/')
      c = '_';
  }
  path_ = std::filesystem::temp_directory_path() /
          ("zorrel-" + std::string(tag) + "-" + std::to_string(::getpid()) + "-" + name);
  // Clears what a killed process with the same id may have left.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // Never throws out of a destructor: a folder that cannot be removed is left.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace zorrel::testing
