/*
 * Feeds addresses to OpenURL while a host is current and checks that only the complete https one
 * is opened and recorded, the rest being refused with a warning.
 */
#include "platform/engine/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"

namespace zorrel::engine {
namespace {

TEST(ApplicationTest, OpensOnlyHttpsAddressesAndRecordsThem) {
  FakeClock clock;
  Host host({.clock = &clock});
  LogCapture log;
  for (const char* refused : {"http://example.com", "file:///etc/passwd", "javascript:alert(1)",
                              "intent://scan", "https://", ""}) {
    EXPECT_FALSE(Application::OpenURL(refused)) << refused;
  }
  EXPECT_TRUE(Application::OpenURL("https://example.com/privacy"));
  EXPECT_EQ(Application::OpenedURLs(), std::vector<std::string>{"https://example.com/privacy"});
  EXPECT_EQ(log.Count(LogType::Warning), 6);
  EXPECT_TRUE(log.Contains(LogType::Warning, "'file:///etc/passwd'"));
}

}  // namespace
}  // namespace zorrel::engine
