#include "services/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/tween/Tween.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/Selectable.h"
#include "services/ads/GDPRLoadingTask.h"
#include "services/ads/GDPRPanel.h"
#include "services/ads/MediationAdsHandler.h"
#include "tests/services/ads/AdsFixture.h"

namespace zorrel::services::testing {
namespace {

class AdsManagerTest : public AdsFixture {
 protected:
  // The realtime stamps of the stand-in's calls named `call`.
  std::vector<double> CallTimes(std::string_view call) {
    // Stamps keep the order of the log, so the difference between neighbours is the wait between
    // two calls.
    std::vector<double> times;
    for (const auto& line : service().Log().Calls(call))
      times.push_back(line["realtime"].get<double>());
    return times;
  }
  // Needs a started facade with a mediation module, because the cast result is dereferenced
  // without a check.
  MediationAdsHandler& mediation() {
    return *dynamic_cast<MediationAdsHandler*>(
        AdsManager::GetModule(AdvertisingModules::Mediation));
  }
};

TEST_F(AdsManagerTest, WithoutSettingsLogsTheErrorAndHoldsNone) {
  // Start copies this member into the init module, so the facade receives null settings.
  settings = nullptr;
  Start();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "[AdsManager]: Settings don't exist!"));
  EXPECT_EQ(AdsManager::Settings(), nullptr);
  EXPECT_FALSE(AdsManager::IsModuleActive(AdvertisingModules::Mediation));
}

TEST_F(AdsManagerTest, ASecondInitWarnsAndChangesNothing) {
  Start();
  AdsManagerInitModule other;
  other.settings = std::make_shared<AdsData>();
  // Differs from the first call in both its settings and its load flag, yet the first settings
  // object stays in place and the service is initialised once.
  AdsManager::Init(other, initialiser, true);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[AdsManager]: Module already exists!"));
  EXPECT_EQ(AdsManager::Settings(), settings.get());
  EXPECT_EQ(service().Log().Count("InitializeSdk"), 1);
}

// The facade queues even an immediate "no", so a caller never sees its callback run before the
// show call has returned.
TEST_F(AdsManagerTest, AnInterstitialWithNothingLoadedAnswersOnTheNextDrain) {
  Start();
  std::optional<bool> answer;
  AdsManager::ShowInterstitial([&](bool shown) { answer = shown; }, "p");
  EXPECT_FALSE(answer.has_value()) << "never inside the call";
  Step();
  EXPECT_EQ(answer, std::optional<bool>(false));
}

// Covers an ad that closes normally, one that fails to display and one that vanishes midway.
// Collecting the answers in a vector exposes a second callback, which a single flag would hide.
TEST_F(AdsManagerTest, AnInterstitialIsAnsweredOnceThenForgotten) {
  struct Case {
    const char* name;
    void (*arrange)(AdsManagerTest&);
    bool answer;
  };
  const Case cases[] = {
      {"closed", [](AdsManagerTest&) {}, true},
      {"display failure", [](AdsManagerTest& t) { t.ads().displayFails = true; }, false},
      {"expired between the checks",
       [](AdsManagerTest& t) {
         // The ad passes the first readiness check and is gone by the following one, so the
         // failure comes after the show was already accepted.
         t.service().ExpireAfterNextReadyCheck(sdk::AdFormat::Interstitial, kInterstitial);
       },
       false},
  };
  StartLoaded();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case arranged, such as displayFails, along with the fixture's
    // shortened delays.
    ads() = sdk::AdMediationBehaviour{};
    // The previous case may have used up its ad, so each one asks for another before arranging its
    // failure.
    AdsManager::RequestInterstitial();
    StepSeconds(1);
    ASSERT_TRUE(AdsManager::IsInterstitialLoaded());
    c.arrange(*this);
    std::vector<bool> answers;
    AdsManager::ShowInterstitial([&](bool shown) { answers.push_back(shown); }, "p");
    StepSeconds(10);
    EXPECT_EQ(answers, std::vector<bool>{c.answer});
  }
}

// The first callback posts 3 while 2 is already waiting, so first-in first-out gives 1, 2, 3
// within a single step. The null callback sits between 2 and 3 and must not stop the drain.
TEST_F(AdsManagerTest, QueuedCallbacksRunInOrderAndThoseTheyPostRunInTheSameDrain) {
  Start();
  std::vector<int> order;
  AdsManager::CallEventInMainThread([&] {
    order.push_back(1);
    AdsManager::CallEventInMainThread([&] { order.push_back(3); });
  });
  AdsManager::CallEventInMainThread([&] { order.push_back(2); });
  AdsManager::CallEventInMainThread(nullptr);
  Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// Order is promised per posting thread only; how the two streams interleave is left open, hence
// one list for each.
TEST_F(AdsManagerTest, CallbacksPostedFromTwoThreadsRunOnceOnTheMainThreadInOrder) {
  Start();
  constexpr int kPerThread = 5000;
  std::vector<int> seen[2];
  // A plain bool and plain vectors are enough, because only the callbacks write them and those are
  // expected to run on the main thread.
  bool offMain = false;
  const std::thread::id main = std::this_thread::get_id();
  std::atomic<int> done{0};
  auto poster = [&](int thread) {
    for (int i = 0; i < kPerThread; ++i) {
      // The thread number and index are captured by value, since the callback runs after the loop
      // has moved on.
      AdsManager::CallEventInMainThread([&, thread, i] {
        offMain |= std::this_thread::get_id() != main;
        seen[thread].push_back(i);
      });
    }
    ++done;
  };
  std::thread a(poster, 0);
  std::thread b(poster, 1);
  // Stepping while the threads still post makes draining and posting overlap, which is the
  // situation under test.
  while (done < 2)
    Step();
  a.join();
  b.join();
  // Picks up callbacks posted after the last drain in the loop. Both threads have ended, so
  // nothing can be added any more.
  Step();
  EXPECT_FALSE(offMain);
  for (const auto& list : seen) {
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kPerThread));
    for (int i = 0; i < kPerThread; ++i)
      ASSERT_EQ(list[static_cast<std::size_t>(i)], i);
  }
}

TEST_F(AdsManagerTest, WithConsentOnNoModuleStartsBeforeTheAcceptButton) {
  settings->isGDPREnabled = true;
  Start(true);
  EXPECT_EQ(service().Log().Count("InitializeSdk"), 0);
  // The only step is the one waiting for consent; the module has not started and so has added none
  // of its own.
  ASSERT_EQ(steps.tasks.size(), 1u);
  steps.ActivateAll();
  StepSeconds(40);
  EXPECT_EQ(service().Log().Count("InitializeSdk"), 0) << "no ads before the answer";
  EXPECT_FALSE(AdsManager::IsFirstAdLoaded());

  auto panels = engine::FindObjectsOfType<GDPRPanel>();
  ASSERT_EQ(panels.size(), 1u);
  GDPRPanel& panel = *panels.front();
  // Opening the privacy link is not an answer: the panel stays until the accept button hides it,
  // finishes the step and stores 1.
  panel.privacyButton.Get()->onClick.Invoke();
  EXPECT_EQ(engine::Application::OpenedURLs(), std::vector<std::string>{settings->privacyLink});
  panel.acceptButton.Get()->onClick.Invoke();
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_TRUE(steps.tasks.front()->IsFinished());
  EXPECT_EQ(prefs().GetInt(AdsManager::GDPR_PREF_NAME), 1);
  EXPECT_TRUE(AdsManager::GetGDPRState());
  // The accept and the step's completion both start the module; it starts once.
  EXPECT_EQ(service().Log().Count("InitializeSdk"), 1);
  StepSeconds(31);
  EXPECT_TRUE(AdsManager::IsFirstAdLoaded()) << "a late consent is picked up within 30 s";
  EXPECT_EQ(service().Log().Count("LoadRewardedAd"), 1);
}

TEST_F(AdsManagerTest, AStoredAnswerSkipsThePanelAndSetGDPRStartsAModuleNotStarted) {
  // What counts is that a value is stored, not which one: 0 skips the panel and still starts the
  // module, with the consent state false.
  prefs().SetInt(AdsManager::GDPR_PREF_NAME, 0);  // declined: an answer all the same
  settings->isGDPREnabled = true;
  Start();
  EXPECT_TRUE(steps.tasks.size() == 1u) << "only the module's own loading step";
  EXPECT_FALSE(AdsManager::GetGDPRState());
  EXPECT_EQ(service().Log().Count("InitializeSdk"), 1);

  StepSeconds(1);
  AdsManager::SetGDPR(true);
  EXPECT_TRUE(service().HasUserConsent()) << "a started module is told the answer";
}

// With consent required and nothing stored, giving the answer through SetGDPR is enough to start
// the module, without the panel's button.
TEST_F(AdsManagerTest, SetGDPRStartsAModuleThatIsNotInitialised) {
  settings->isGDPREnabled = true;
  Start();
  EXPECT_EQ(service().Log().Count("InitializeSdk"), 0);
  AdsManager::SetGDPR(true);
  EXPECT_EQ(service().Log().Count("InitializeSdk"), 1);
}

TEST_F(AdsManagerTest, TheFirstAdsLoaderTriesAtOneTwoAndFourSeconds) {
  // The tries at 1 s and 2 s find the service still down. It comes up at 3 s, so the first
  // requests go out at 4 s: none at 3.9 s, one of each at 4.1 s.
  ads().initialiseAfter = 3;
  Start(true);
  StepSeconds(3.9f);
  EXPECT_EQ(service().Log().Count("LoadRewardedAd"), 0);
  StepSeconds(0.2f);
  EXPECT_EQ(service().Log().Count("LoadRewardedAd"), 1);
  EXPECT_EQ(service().Log().Count("LoadInterstitial"), 1);
  EXPECT_EQ(service().Log().Count("CreateBanner"), 1);
  // Only about 0.1 s has passed since the try and a load takes 0.5 s, so this turns true on the
  // requests, before an ad has arrived.
  EXPECT_TRUE(AdsManager::IsFirstAdLoaded());
}

TEST_F(AdsManagerTest, ADisabledFormatIsNeitherRequiredNorRequested) {
  settings->bannerType = AdvertisingModules::Disable;
  settings->interstitialType = AdvertisingModules::Disable;
  Start(true);
  StepSeconds(2.1f);
  // The rewarded format alone satisfies the loader; waiting for the two disabled ones would never
  // end.
  EXPECT_TRUE(AdsManager::IsFirstAdLoaded());
  EXPECT_EQ(service().Log().Count("LoadRewardedAd"), 1);
  EXPECT_EQ(service().Log().Count("LoadInterstitial"), 0);
  EXPECT_EQ(service().Log().Count("CreateBanner"), 0);
  EXPECT_EQ(service().OnAdLoaded(sdk::AdFormat::Banner).Count(), 0u)
      << "a disabled banner is never subscribed";
  EXPECT_EQ(service().OnAdLoaded(sdk::AdFormat::Rewarded).Count(), 1u);
}

// Each failure is reported 0.5 s after its load, then the wait follows: 1 + 0.5 + 2 = 3.5, 3.5 +
// 0.5 + 4 = 8, 8 + 0.5 + 8 = 16.5.
TEST_F(AdsManagerTest, LoadFailuresBackOffTwoFourEightAndALoadResetsTheWait) {
  ads().fills = false;
  Start();
  StepSeconds(1);
  AdsManager::RequestInterstitial();
  StepSeconds(10);  // loads at 1, 3.5, 8; the next at 16.5
  // Switched on at 11 s, during the eight-second wait, so the fourth load at 16.5 s is the first
  // to succeed.
  ads().fills = true;
  StepSeconds(7);
  const std::vector<double> loads = CallTimes("LoadInterstitial");
  ASSERT_EQ(loads.size(), 4u);
  EXPECT_NEAR(loads[1] - loads[0], 0.5 + 2, 0.05);
  EXPECT_NEAR(loads[2] - loads[1], 0.5 + 4, 0.05);
  EXPECT_NEAR(loads[3] - loads[2], 0.5 + 8, 0.05);
  EXPECT_EQ(mediation().RetryInterstitialAttempt(), 0);

  ads().fills = false;
  // Removes the loaded ad so that none is ready. The request becomes the fifth load and its retry,
  // about 2.5 s later, the sixth.
  service().ExpireAd(sdk::AdFormat::Interstitial, kInterstitial);
  AdsManager::RequestInterstitial();
  StepSeconds(3);
  const std::vector<double> again = CallTimes("LoadInterstitial");
  ASSERT_EQ(again.size(), 6u);
  EXPECT_NEAR(again[5] - again[4], 0.5 + 2, 0.05) << "the wait starts over after a load";

  // The delay is two to the power of the attempt, held at 64 from the sixth on: attempt 7 would
  // otherwise give 128.
  EXPECT_EQ(AdsManager::RetryDelay(6), 64);
  EXPECT_EQ(AdsManager::RetryDelay(7), 64);
  EXPECT_EQ(AdsManager::RetryDelay(40), 64) << "no overflow";
}

TEST_F(AdsManagerTest, ATweenPurgeBetweenALoadFailureAndItsRetryKeepsTheRetry) {
  ads().fills = false;
  Start();
  StepSeconds(1);
  AdsManager::RequestRewardBasedVideo();
  StepSeconds(0.6f);
  // The load failed at 1.5 s and its retry is due at 3.5 s, so the purge at 1.6 s falls inside the
  // wait. By 3.7 s the second load must have gone out, which means the wait cannot depend on a
  // tween.
  core::Tween::RemoveAll();  // the game scene's unload
  StepSeconds(2.1f);
  EXPECT_EQ(service().Log().Count("LoadRewardedAd"), 2);
}

TEST_F(AdsManagerTest, TheFirstShowBannerCreatesTheBannerAndLaterOnesOnlyShowIt) {
  Start();
  StepSeconds(1);
  AdsManager::ShowBanner();
  // Creating and loading take time; the banner appears when its load completes, not when
  // ShowBanner returns.
  StepSeconds(1);
  const sdk::BannerState* banner = service().Banner(kBanner);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->width, 320);
  EXPECT_EQ(banner->extraParameters.at("adaptive_banner"), "false");
  EXPECT_EQ(banner->backgroundColor[3], 0);
  EXPECT_TRUE(banner->shown) << "its loaded event shows it";
  EXPECT_TRUE(mediation().IsBannerReady());
  AdsManager::HideBanner();
  AdsManager::ShowBanner();
  // Hiding keeps the banner alive, so showing it again needs no second CreateBanner.
  EXPECT_TRUE(service().Banner(kBanner)->shown);
  EXPECT_EQ(service().Log().Count("CreateBanner"), 1);
}

TEST_F(AdsManagerTest, AnInterstitialShowBeforeTheServiceStartsAnswersFalseBeforeReturning) {
  Start();
  std::optional<bool> answer;
  // Goes to the handler directly, past the facade's queue, so the answer is there without a step.
  mediation().ShowInterstitial([&](bool shown) { answer = shown; }, "p");
  EXPECT_EQ(answer, std::optional<bool>(false));
}

TEST_F(AdsManagerTest, TheLoadingStepWaitsForTheServiceToInitialise) {
  Start();
  ASSERT_EQ(steps.tasks.size(), 1u);
  steps.ActivateAll();
  // Initialising takes 0.5 s, so the step is open at 0.4 s and finished at 0.6 s.
  StepSeconds(0.4f);
  EXPECT_FALSE(steps.tasks.front()->IsFinished());
  StepSeconds(0.2f);
  EXPECT_TRUE(steps.tasks.front()->IsFinished());
}

TEST_F(AdsManagerTest, TheLoadingStepGivesUpAfterFiveSecondsAndALateStartStillCounts) {
  // The service never reports back by itself, so only the five-second limit can finish the step:
  // open at 4.9 s, done at 5.1 s.
  ads().initialises = false;
  Start();
  ASSERT_EQ(steps.tasks.size(), 1u);
  steps.ActivateAll();
  StepSeconds(4.9f);
  EXPECT_FALSE(steps.tasks.front()->IsFinished());
  StepSeconds(0.2f);
  EXPECT_TRUE(steps.tasks.front()->IsFinished());
  // Giving up ends only the loading step; the module still hears the service and counts as
  // initialised afterwards.
  service().InitialiseNow();
  Step(2);
  EXPECT_TRUE(AdsManager::IsModuleInititalized(AdvertisingModules::Mediation));
}

TEST_F(AdsManagerTest, TheSdkKeyAndTheUserIdStayOutOfEveryLog) {
  // Turns the facade's own logging on, so the search below covers its messages too.
  settings->systemLogs = true;
  StartLoaded();
  // Proves that the key and the user id did reach the service; otherwise finding neither in the
  // logs would mean nothing.
  EXPECT_TRUE(service().HasSdkKey());
  EXPECT_EQ(service().UserId(), engine::SystemInfo::deviceUniqueIdentifier());
  for (const auto& line : service().Log().Lines())
    EXPECT_EQ(line.dump().find(kSdkKey), std::string::npos) << line.dump();
  for (const auto& entry : log.Entries()) {
    EXPECT_EQ(entry.message.find(kSdkKey), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find(engine::SystemInfo::deviceUniqueIdentifier()), std::string::npos)
        << entry.message;
  }
}

}  // namespace
}  // namespace zorrel::services::testing
