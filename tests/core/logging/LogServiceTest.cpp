/*
 * Checks what the log service writes by capturing the engine's log while calling it. The cases
 * cover the mapping of levels to engine log types, the refusal of an unknown level, the colour
 * markup and the order of entries for an exception.
 */
#include "core/logging/LogService.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Debug.h"

namespace zorrel::core {
namespace {

using engine::LogType;

// Five calls leave four entries, since the exception level is dropped without a trace.
TEST(LogServiceTest, LevelsGoToTheMatchingEngineLogAndExceptionLevelWritesNothing) {
  LogService log;
  engine::LogCapture capture;
  log.Log("plain");
  log.Log("careful", LogLevel::WARNING);
  log.Error("broken");
  log.Warning("again");
  log.Log("swallowed", LogLevel::EXCEPTION);
  ASSERT_EQ(capture.Entries().size(), 4u);
  EXPECT_EQ(capture.Entries()[0].type, LogType::Log);
  EXPECT_EQ(capture.Entries()[1].type, LogType::Warning);
  EXPECT_EQ(capture.Entries()[2].type, LogType::Error);
  EXPECT_EQ(capture.Entries()[3].type, LogType::Warning);
  EXPECT_FALSE(capture.Contains("swallowed"));
}

TEST(LogServiceTest, ALevelOutsideTheFourIsRefused) {
  LogService log;
  engine::LogCapture capture;
  try {
    // The cast forces in a value that no enumerator has. The refusal has to name both the
    // parameter and the value, and must come before anything is written.
    log.Log("odd", static_cast<LogLevel>(7));
    ADD_FAILURE() << "level 7 was accepted";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("'logLevel'"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("7"), std::string::npos);
  }
  EXPECT_TRUE(capture.Entries().empty());
}

TEST(LogServiceTest, ColourMarkupBytes) {
  struct Case {
    std::optional<render::Color> color;
    const char* code;
  };
  const Case cases[] = {
      {std::nullopt, "FFFFFF"},
      {render::Color(0, 1, 0, 1), "00FF00"},
      {render::Color(0.5f, 0.25f, 1, 0), "7F3FFF"},
      {render::Color(0.999f, 0.004f, 0.0039f, 1), "FE0100"},
      // Out-of-range channels keep the low byte of their integer part.
      {render::Color(2, -0.5f, 1.01f, 1), "FE8101"},
  };
  LogService log;
  for (const Case& c : cases) {
    // A new capture per case keeps index 0 pointing at this case's entry.
    engine::LogCapture capture;
    log.LogWithColor("Saved all data", c.color);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].type, LogType::Log);
    EXPECT_EQ(capture.Entries()[0].message,
              std::string("<color=#") + c.code + ">Saved all data</color>");
  }
}

TEST(LogServiceTest, ExceptionWithAMessageLogsTheMessageFirst) {
  LogService log;
  engine::LogCapture capture;
  log.Exception(std::runtime_error("disk full"), "[LocalData] save failed");
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_EQ(capture.Entries()[0].type, LogType::Error);
  EXPECT_EQ(capture.Entries()[0].message, "[LocalData] save failed");
  EXPECT_EQ(capture.Entries()[1].type, LogType::Exception);
  EXPECT_NE(capture.Entries()[1].message.find("disk full"), std::string::npos);
}

}  // namespace
}  // namespace zorrel::core
