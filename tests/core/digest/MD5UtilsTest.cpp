/*
 * Hashes small files written to a temporary folder and compares the digests with known MD5 values,
 * then checks the path where the file cannot be opened.
 */
#include "core/digest/MD5Utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Debug.h"
#include "tests/support/TempFolder.h"

namespace zorrel::core {
namespace {

class MD5UtilsTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& content) {
    const auto path = dir_ / name;
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the path is hashed.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  const zorrel::testing::TempFolder dir_{"md5-utils"};
};

TEST_F(MD5UtilsTest, DigestIsThirtyTwoUpperCaseDigits) {
  EXPECT_EQ(MD5Utils::GetMD5HashFromFile(Write("empty.zip", "").string()),
            "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(MD5Utils::GetMD5HashFromFile(Write("abc.zip", "abc").string()),
            "900150983CD24FB0D6963F7D28E17F72");
}

TEST_F(MD5UtilsTest, AMissingFileGivesNothingAndOneLoggedException) {
  engine::LogCapture log;
  EXPECT_EQ(MD5Utils::GetMD5HashFromFile((dir_ / "missing.zip").string()), "");
  // The failure reaches the caller as a return value, not a throw; the log carries the exception.
  EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
}

}  // namespace
}  // namespace zorrel::core
