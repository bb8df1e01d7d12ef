/*
 * Shows rewarded ads through AdsManager on the fixture's stepped clock and checks what the
 * caller's callback hears, when, and on which thread. The parameterised suite runs one timeline
 * per case: load, arrange, tap, wait, optional interference, answer, then a long quiet stretch.
 * The separate rule tests cover refusals, a second tap and a caller that has been destroyed. The
 * callbacks capture test locals by reference, and answers arrive only while the clock is stepped,
 * so each check depends on the steps taken before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/services/ads/AdsFixture.h"

namespace zorrel::services::testing {
namespace {

// One rewarded show of a loaded ad through the mediation module, from the tap to its answer.
struct RewardedCase {
  const char* name;
  // Runs after the ad has loaded, so a case changes how a ready ad behaves and not how it loads. A
  // null entry skips the step.
  std::function<void(AdsFixture&)> arrange;  // before the show
  // Something the service does while the ad plays (1 s after the tap).
  std::function<void(AdsFixture&)> during;
  // An exact list, so both a missing answer and an extra one fail the comparison.
  std::vector<bool> answers;  // what the caller hears, in the end
  // Zero skips the early check. A case with a during step needs a value of at most 1, because the
  // test then steps 1 - notBefore seconds.
  double notBefore;           // no answer in the first seconds
  // Stepped from the point the clock has reached, after notBefore and during: 2.9 and 1 put the
  // check 3.9 s after the tap.
  double by;                  // seconds after the tap by which the answers are in
};

class RewardedShowTest : public AdsFixture, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedShowTest, EveryShowGetsOneAnswerOnTheMainThread) {
  const RewardedCase& c = GetParam();
  StartLoaded();
  // A fatal assertion inside a helper returns from that helper alone, so the test has to stop
  // itself when the loading failed.
  if (HasFatalFailure())
    return;
  if (c.arrange)
    c.arrange(*this);
  std::vector<bool> answers;
  bool offMainThread = false;
  const std::thread::id main = std::this_thread::get_id();
  AdsManager::ShowRewardBasedVideo(
      [&](bool reward) {
        // Accumulates over all calls, so one answer from another thread is remembered even if a
        // later one comes from the main thread.
        offMainThread |= std::this_thread::get_id() != main;
        answers.push_back(reward);
      },
      "test_placement", false);
  // The answer must wait for a later step even when the outcome is known at once, so a caller can
  // finish its own work before its callback runs.
  EXPECT_TRUE(answers.empty()) << "never inside the call";
  if (c.notBefore > 0) {
    StepSeconds(static_cast<float>(c.notBefore));
    EXPECT_TRUE(answers.empty()) << "answered too early";
  }
  if (c.during) {
    // Brings the clock to exactly 1 s after the tap: with notBefore at 0.5 this steps the other
    // 0.5 s. The ad is then on screen, from 0.1 s to 2.1 s.
    StepSeconds(static_cast<float>(1 - c.notBefore));
    c.during(*this);
  }
  StepSeconds(static_cast<float>(c.by));
  EXPECT_EQ(answers, c.answers);
  // Long enough for the slowest path seen here, the timeout at about 15 s, to fire late and show
  // up as a second answer.
  StepSeconds(30);
  EXPECT_EQ(answers, c.answers) << "answered again";
  EXPECT_FALSE(offMainThread);
}

// The stand-in shows an ad 0.1 s after the tap, for 2 s.
INSTANTIATE_TEST_SUITE_P(
    Answers, RewardedShowTest,
    ::testing::Values(
        RewardedCase{"RewardThenClose", nullptr, nullptr, {true}, 1.5, 3},
        RewardedCase{
            "CloseWithoutRewardIsLostAfterASecond",
            [](AdsFixture& f) { f.ads().rewardedEnding = sdk::RewardedEnding::CloseWithoutReward; },
            nullptr,
            {false},
            2.9,  // closed at 2.1 s: still waiting for a late reward
            1},
        RewardedCase{"RewardHalfASecondAfterTheClose",
                     [](AdsFixture& f) {
                       // The ad closes at 2.1 s and the reward follows at 2.6 s, inside the second
                       // that a close without a reward is given, so the answer is still true.
                       auto& ads = f.ads();
                       ads.rewardedEnding = sdk::RewardedEnding::RewardAfterClose;
                       ads.rewardAfterClose = 0.5;
                     },
                     nullptr,
                     {true},
                     0,
                     4},
        RewardedCase{"DisplayFailure",
                     [](AdsFixture& f) { f.ads().displayFails = true; },
                     nullptr,
                     {false},
                     0,
                     1},
        RewardedCase{"ALoadFailureWhileShownIsNotItsAnswer",
                     nullptr,
                     [](AdsFixture& f) {
                       // Sent 1 s after the tap for the same ad unit that is on screen. Taking it
                       // for the show's own failure would answer false before the reward came.
                       f.service().EmitLoadFailed(sdk::AdFormat::Rewarded, AdsFixture::kRewarded,
                                                  "reload failed");
                     },
                     {true},
                     0.5,
                     3},
        RewardedCase{"ExpiredBetweenTheChecks",
                     [](AdsFixture& f) {
                       // The ad is still ready at the next check and gone after it. The false
                       // answer is due within 0.1 s, so it can't come from the timeout.
                       f.service().ExpireAfterNextReadyCheck(sdk::AdFormat::Rewarded,
                                                             AdsFixture::kRewarded);
                     },
                     nullptr,
                     {false},
                     0,
                     0.1},
        RewardedCase{"TimeOutWhenNeverDisplayed",
                     [](AdsFixture& f) { f.ads().displays = false; },
                     nullptr,
                     {false},
                     14.5,
                     1},
        RewardedCase{"TheRewardTwicePaysOnce",
                     nullptr,
                     [](AdsFixture& f) { f.service().EmitReward(AdsFixture::kRewarded); },
                     {true},
                     0.5,
                     3},
        RewardedCase{"EventsFromTheServicesOwnThread",
                     [](AdsFixture& f) { f.ads().eventsOnOwnThread = true; },
                     nullptr,
                     {true},
                     0,
                     3}),
    [](const auto& info) { return std::string(info.param.name); });

class RewardedShowRules : public AdsFixture {};

// The cases run in one fixture, one after another. A refusal reaches the callback as false on the
// next step, and the errors flag decides only whether the toast is shown.
TEST_F(RewardedShowRules, ANotActiveModuleOrNothingLoadedAnswersFalseWithTheToastWhenAsked) {
  struct Case {
    AdvertisingModules type;
    bool load;
    bool errors;
    const char* toast;  // null: none
  };
  const Case cases[] = {
      {AdvertisingModules::SecondaryMediation, false, true,
       "Module SecondaryMediation isn't active!"},
      {AdvertisingModules::SecondaryMediation, false, false, nullptr},
      {AdvertisingModules::Mediation, false, true, "Rewarded video isn't loaded!"},
      {AdvertisingModules::Mediation, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.type)) + (c.errors ? " with errors" : " without"));
    // A new capture for each case, so a toast from the case before can't satisfy or spoil this
    // one.
    engine::LogCapture toasts;
    settings->rewardedVideoType = c.type;
    // The module type is set before the first start, and the start is not repeated once a module
    // reports that it is initialised.
    if (!AdsManager::IsModuleInitialized()) {
      Start();
      StepSeconds(1);
    }
    // An optional tells "not answered yet" from "answered false", which a plain bool could not.
    std::optional<bool> answer;
    AdsManager::ShowRewardBasedVideo([&](bool r) { answer = r; }, "p", c.errors);
    EXPECT_FALSE(answer.has_value());
    Step();
    EXPECT_EQ(answer, std::optional<bool>(false));
    // Looks for the toast prefix alone, so the silent cases fail on any toast, whatever its text.
    const bool toasted = toasts.Contains(engine::LogType::Log, "[Floating Message]: ");
    if (c.toast != nullptr)
      EXPECT_TRUE(toasts.Contains(std::string("[Floating Message]: ") + c.toast));
    else
      EXPECT_FALSE(toasted);
  }
}

// The second tap comes before any step, while the first show is still pending. Its refusal must
// neither take the first show's callback nor end that show.
TEST_F(RewardedShowRules, ADoubleTapIsRefusedAndTheFirstShowKeepsItsReward) {
  StartLoaded();
  std::vector<std::string> answers;
  AdsManager::ShowRewardBasedVideo(
      [&](bool r) { answers.push_back(r ? "first true" : "first false"); }, "p", true);
  AdsManager::ShowRewardBasedVideo(
      [&](bool r) { answers.push_back(r ? "second true" : "second false"); }, "p", true);
  // One step delivers the refusal; the first answer has to wait for the ad, which closes about 2.1
  // s after the tap.
  Step();
  EXPECT_EQ(answers, (std::vector<std::string>{"second false"}));
  EXPECT_TRUE(log.Contains("[Floating Message]: Rewarded video isn't loaded!"));
  StepSeconds(3);
  EXPECT_EQ(answers, (std::vector<std::string>{"second false", "first true"}));
}

TEST_F(RewardedShowRules, AnAnswerToACallerThatIsGoneIsDropped) {
  StartLoaded();
  engine::GameObject& offer = Make("Offer");
  int answers = 0;
  // The last argument ties the callback to the offer object's life. Once the object is destroyed
  // the answer has nowhere to go, and the counter must stay at 0.
  AdsManager::ShowRewardBasedVideo([&](bool) { ++answers; }, "p", false, offer.Lifetime());
  engine::Object::Destroy(&offer);
  StepSeconds(3);
  EXPECT_EQ(answers, 0);
  // The show was answered all the same: the next one runs.
  StepSeconds(1);
  // A further ad has to be loaded by now, or the second show would be refused and the last check
  // would say nothing about the first.
  ASSERT_TRUE(AdsManager::IsRewardBasedVideoLoaded());
  // Adds 1 for a reward only, while the first callback adds 1 for whatever it hears. A final count
  // of 1 therefore means one reward here and nothing late from the first show.
  AdsManager::ShowRewardBasedVideo([&](bool r) { answers += r ? 1 : 0; }, "p", false);
  StepSeconds(3);
  EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace zorrel::services::testing
