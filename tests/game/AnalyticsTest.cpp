// The analytics of the booted game, the core started as the project context starts: the launch
// and the first session reach the event-analytics service with the install's user properties,
// a second run keeps the install, a heartbeat goes out every 30 seconds and a long time away
// starts a new session. No key of the analytics settings shows in a log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/sdk/EventAnalyticsService.h"
#include "services/analytics/AnalyticConfig.h"
#include "services/analytics/IAnalyticServices.h"
#include "tests/game/GameFixture.h"

namespace zorrel::game_test {
namespace {

using ::testing::ElementsAre;

class GameAnalytics : public GameFixture {
 protected:
  // Boots as the host does, the analytics core started when the project context starts.
  void BootAndStartAnalytics() {
    host().Get<sdk::SdkSettings>().remoteConfig.answers = true;
    di::ProjectContext::Create<boot::GameProjectInstaller>();
    Project().Resolve<services::IAnalyticServices>().Start();
    RunStartUp();
  }
  static di::Container& Project() { return di::ProjectContext::Current().container(); }
  sdk::EventAnalyticsService& events() { return sdk::EventAnalyticsService::Of(host()); }
  std::string Parameter(std::size_t event, std::string_view name) {
    for (const auto& p : events().Events().at(event).parameters) {
      if (p.name == name)
        return std::get<std::string>(p.value);
    }
    return "<none>";
  }
  std::vector<std::string> NamesSince(std::size_t from) {
    std::vector<std::string> names;
    for (std::size_t i = from; i < events().Events().size(); ++i)
      names.push_back(events().Events()[i].name);
    return names;
  }
};

TEST_F(GameAnalytics, TheFirstRunLaunchesAndASecondKeepsTheInstall) {
  engine::LogCapture log;
  BootAndStartAnalytics();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GE(events().Events().size(), 2u);
  EXPECT_THAT(NamesSince(0), ElementsAre("game_launched", "session_started"));
  const std::string installId = Parameter(0, "install_id");
  EXPECT_EQ(installId.size(), 36u);
  EXPECT_EQ(Parameter(0, "first_launch"), "true");
  EXPECT_EQ(Parameter(1, "install_id"), installId);
  EXPECT_EQ(Parameter(1, "first_launch"), "false");
  // Every user property once, with the first event.
  std::map<std::string, int> sent;
  for (const auto& [name, value] : events().UserProperties())
    ++sent[name];
  EXPECT_EQ(sent.size(), 9u);
  for (const auto& [name, count] : sent)
    EXPECT_EQ(count, 1) << name;
  EXPECT_EQ(sent.count("platform_name"), 1u);
  EXPECT_EQ(events().UserProperties().front().first, "device_locale");
  // Neither the install id nor a settings key is written to the game's log.
  const auto& config = Project().Resolve<services::AnalyticConfig>();
  ASSERT_FALSE(config.serviceSdkKeyAndroid.empty());
  for (const auto& entry : log.Entries()) {
    EXPECT_EQ(entry.message.find(installId), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find(config.serviceSdkKeyAndroid), std::string::npos);
    EXPECT_EQ(entry.message.find(config.AttributionSdkKey), std::string::npos);
  }

  Restart();
  BootAndStartAnalytics();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GE(events().Events().size(), 2u);
  EXPECT_THAT(NamesSince(0), ElementsAre("game_launched", "session_started"));
  EXPECT_EQ(Parameter(0, "install_id"), installId);
  EXPECT_EQ(Parameter(0, "first_launch"), "false");
}

TEST_F(GameAnalytics, AHeartbeatEveryThirtySecondsAndANewSessionAfterElevenMinutesAway) {
  BootAndStartAnalytics();
  ASSERT_FALSE(HasFatalFailure());
  // Start-up took a little over two seconds of the session's first thirty.
  const std::size_t booted = events().Events().size();
  StepSeconds(29);
  EXPECT_THAT(NamesSince(booted), ElementsAre("heartbeat"));

  const std::size_t before = events().Events().size();
  host().SetApplicationFocus(false);
  clock().Advance(11 * 60);
  host().SetApplicationFocus(true);
  Step();
  EXPECT_THAT(NamesSince(before), ElementsAre("focus_out", "session_started"));
  StepSeconds(30);
  EXPECT_THAT(NamesSince(before), ElementsAre("focus_out", "session_started", "heartbeat"));
}

}  // namespace
}  // namespace zorrel::game_test
