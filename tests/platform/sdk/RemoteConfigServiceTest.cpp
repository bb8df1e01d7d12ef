/*
 * Drives the remote configuration service on a fake clock and checks when a fetch is answered and
 * which values the app then sees. Obtaining the service from a host already puts a first fetch
 * under way, so the tests write the timing into SdkSettings before calling Of. Server values and
 * the app's values are separate: SetServerValue changes the former, and GetValue sees them only
 * once an answer has arrived. Time moves only when a test advances the clock and steps the host.
 */
#include <gtest/gtest.h>

#include "platform/engine/Host.h"
#include "platform/engine/Time.h"
#include "platform/sdk/RemoteConfigService.h"
#include "platform/sdk/SdkSettings.h"

namespace zorrel::sdk {
namespace {

class RemoteConfigServiceTest : public ::testing::Test {
 protected:
  // Moves real and game time together by `seconds`, one frame per step.
  void Play(double seconds, float step = 0.1f) {
    for (double t = 0; t + 1e-9 < seconds; t += step) {
      clock.Advance(step);
      host.Step(step);
    }
  }

  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
};

TEST_F(RemoteConfigServiceTest, AnswersAfterTheConfiguredDelayOnTheChosenClock) {
  struct Case {
    const char* name;
    RemoteConfigTiming timing;
    float timeScale;
    double answeredBy;  // seconds of play after which the answer has come; < 0: never
  };
  // In the first case the time scale is 0, so only a real-time clock can reach its 2 seconds. At
  // half speed, 1 second of game time takes 2 seconds of play. A delay of 0 is still answered by a
  // step, not before it, hence 0.1.
  const Case cases[] = {
      {"real time", {.answers = true, .afterSeconds = 2, .clock = AnswerClock::RealTime}, 0, 2},
      {"game time at half speed",
       {.answers = true, .afterSeconds = 1, .clock = AnswerClock::GameTime},
       0.5f,
       2},
      {"at once", {.answers = true, .afterSeconds = 0, .clock = AnswerClock::RealTime}, 1, 0.1},
      {"never", {.answers = false, .afterSeconds = 0, .clock = AnswerClock::RealTime}, 1, -1},
  };
  for (const Case& c : cases) {
    engine::FakeClock runClock;
    engine::Host run({.clock = &runClock});
    run.Get<SdkSettings>().remoteConfig = c.timing;
    engine::Time::SetTimeScale(c.timeScale);
    RemoteConfigService& service = RemoteConfigService::Of(run);
    service.SetServerValue("blueprint_version", "1.2");
    int updates = 0;
    auto subscription = service.OnConfigUpdated.Subscribe([&] { ++updates; });
    auto play = [&](double seconds) {
      // The 1e-9 absorbs rounding: ten additions of 0.1 give slightly less than 1, which would
      // otherwise cost an eleventh step.
      for (double t = 0; t + 1e-9 < seconds; t += 0.1) {
        runClock.Advance(0.1);
        run.Step(0.1f);
      }
    };
    if (c.answeredBy < 0) {
      play(100);
      EXPECT_EQ(updates, 0) << c.name;
      EXPECT_EQ(service.GetValue("blueprint_version", "1.0"), "1.0") << c.name;
      continue;
    }
    play(c.answeredBy - 0.1);
    EXPECT_EQ(updates, 0) << c.name << ": too early";
    play(0.1);
    EXPECT_EQ(updates, 1) << c.name;
    EXPECT_EQ(service.GetValue("blueprint_version", "1.0"), "1.2") << c.name;
    play(10);
    EXPECT_EQ(updates, 1) << c.name << ": one fetch, one answer";
  }
}

TEST_F(RemoteConfigServiceTest, ValuesComeFromTheLastAnswerAndMissingKeysGiveTheDefault) {
  host.Get<SdkSettings>().remoteConfig = {.answers = true, .afterSeconds = 1};
  RemoteConfigService& service = RemoteConfigService::Of(host);
  // Set after the first fetch began, yet part of its answer below.
  service.SetServerValue("interstitial_delay", "30");
  EXPECT_TRUE(service.IsFetching());
  EXPECT_EQ(service.GetValue("interstitial_delay", "45"), "45") << "not answered yet";
  Play(1);
  EXPECT_EQ(service.GetValue("interstitial_delay", "45"), "30");
  EXPECT_EQ(service.GetValue("missing", "fallback"), "fallback");
  EXPECT_FALSE(service.HasValue("missing"));

  service.SetServerValue("interstitial_delay", "20");
  EXPECT_EQ(service.GetValue("interstitial_delay"), "30") << "the server changed, not the app";
  service.Fetch();
  service.Fetch();  // one under way already
  Play(1);
  EXPECT_EQ(service.GetValue("interstitial_delay"), "20");
  // The first fetch and one of the two calls above make 2; the call made during a running fetch is
  // neither answered nor logged separately.
  EXPECT_EQ(service.AnswerCount(), 2);
  EXPECT_EQ(service.Log().Count("Fetch"), 2);
}

TEST_F(RemoteConfigServiceTest, AnswerNowDeliversAFetchThatWouldNeverBeAnswered) {
  host.Get<SdkSettings>().remoteConfig = {.answers = false};
  RemoteConfigService& service = RemoteConfigService::Of(host);
  int updates = 0;
  auto subscription = service.OnConfigUpdated.Subscribe([&] { ++updates; });
  service.AnswerNow();
  service.AnswerNow();  // nothing under way any more
  EXPECT_EQ(updates, 1);
  // An answer does not count as initialisation; that takes a call to Initialize.
  EXPECT_FALSE(service.IsInitialized());
  service.Initialize();
  EXPECT_TRUE(service.IsInitialized());
}

}  // namespace
}  // namespace zorrel::sdk
