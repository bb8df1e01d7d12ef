// The host's exit summary as a script reads it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/PlaySummary.h"

namespace zorrel::game_test {
namespace {

// Names come from the game's tables and the play script; a byte among them that is not UTF-8
// shows as a replacement character instead of costing the whole summary.
TEST(HostSummary, TextThatIsNotUtf8IsWrittenWithReplacements) {
  app::PlaySummary summary;
  summary.levelName = "Mead\xffow";
  summary.balances["Co\xc3"] = 3;
  summary.failedSteps = {"line 2: press: there is no object 'A/\xe9'"};
  std::string text;
  ASSERT_NO_THROW(text = summary.Json());
  const auto json = nlohmann::json::parse(text);
  EXPECT_EQ(json["levelName"], "Mead\xef\xbf\xbdow");
  EXPECT_EQ(json["balances"]["Co\xef\xbf\xbd"], 3);
  EXPECT_EQ(json["failedSteps"][0], "line 2: press: there is no object 'A/\xef\xbf\xbd'");
}

}  // namespace
}  // namespace zorrel::game_test
