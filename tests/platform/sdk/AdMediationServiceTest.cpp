/*
 * Drives AdMediationService through a fake clock and checks the events it sends for interstitial,
 * rewarded and banner ads. The behaviour settings on the host decide whether loading, showing and
 * rewarding succeed, and tests set them before the call they affect. A usual run initialises,
 * loads, lets time pass, shows, lets time pass again and then compares the recorded event names in
 * order. One case moves delivery to another thread.
 */
#include "platform/sdk/AdMediationService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Host.h"
#include "platform/sdk/SdkSettings.h"

namespace zorrel::sdk {
namespace {

constexpr const char* kUnit = "unit";

class AdMediationServiceTest : public ::testing::Test {
 protected:
  void Seconds(double seconds) {
    // Ten additions of 0.1 come to slightly less than 1. Without the small margin, Seconds(1)
    // would run an eleventh step.
    for (double t = 0; t + 1e-9 < seconds; t += 0.1) {
      clock.Advance(0.1);
      host.Step(0.1f);
    }
  }
  // Gives the live settings by reference, so tests change the service's behaviour in place.
  AdMediationBehaviour& ads() { return host.Get<SdkSettings>().ads; }
  AdMediationService& service() { return AdMediationService::Of(host); }
  // Records the events of one format by name, in order.
  void Record(AdFormat format) {
    auto add = [this](const char* name) {
      // The second argument is generic because the events carry different data. Just the event's
      // name is kept, so comparisons cover order and number.
      return [this, name](const std::string&, const auto&) { events.push_back(name); };
    };
    subs.push_back(service().OnAdLoaded(format).Subscribe(add("loaded")));
    subs.push_back(service().OnAdLoadFailed(format).Subscribe(add("load failed")));
    subs.push_back(service().OnAdDisplayed(format).Subscribe(add("displayed")));
    subs.push_back(service().OnAdDisplayFailed(format).Subscribe(add("display failed")));
    subs.push_back(service().OnAdHidden(format).Subscribe(add("hidden")));
    subs.push_back(service().OnAdRevenuePaid(format).Subscribe(add("revenue")));
    // The reward event takes no format, so it is recorded for rewarded ads alone.
    if (format == AdFormat::Rewarded)
      subs.push_back(service().OnAdReceivedReward().Subscribe(add("reward")));
  }
  void Initialise() {
    // No delay, so the single step below is enough to finish initialising.
    ads().initialiseAfter = 0;
    service().InitializeSdk();
    Seconds(0.1);
  }

  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  std::vector<std::string> events;
  // Declared last and so destroyed first: the callbacks are gone before the list they write to and
  // the host.
  std::vector<Subscription> subs;
};

TEST_F(AdMediationServiceTest, InitialisesLateOrNeverAndKeepsItsSecretsOutOfTheLog) {
  const std::string key = "VERY-SECRET-SDK-KEY-123";
  int initialised = 0;
  const Subscription sub = service().OnSdkInitialized().Subscribe([&] { ++initialised; });
  ads().initialiseAfter = 2;
  service().SetSdkKey(key);
  service().SetUserId("device-42");
  service().InitializeSdk();
  service().InitializeSdk();
  // 1.9 s and then 0.2 s more put the two checks on either side of the 2 s delay.
  Seconds(1.9);
  EXPECT_FALSE(service().IsInitialized());
  Seconds(0.2);
  EXPECT_TRUE(service().IsInitialized());
  EXPECT_EQ(initialised, 1);
  for (const auto& line : service().Log().Lines()) {
    // Searches the whole dumped line, so the key would be found in whichever field it stood.
    EXPECT_EQ(line.dump().find(key), std::string::npos) << line.dump();
    EXPECT_EQ(line.dump().find("device-42"), std::string::npos) << line.dump();
  }
  // Both calls are logged although initialisation was announced once.
  EXPECT_EQ(service().Log().Count("InitializeSdk"), 2);

  engine::FakeClock otherClock;
  engine::Host other{{.clock = &otherClock}};
  // The second host has settings of its own, so this does not touch the fixture's.
  other.Get<SdkSettings>().ads.initialises = false;
  AdMediationService::Of(other).InitializeSdk();
  other.Run(100, 0.1f);
  EXPECT_FALSE(AdMediationService::Of(other).IsInitialized());
}

// One way a rewarded show can go. The name becomes part of the test's name, so it must keep to
// letters, digits and underscores, and arrange is a plain function pointer, so its lambdas cannot
// capture.
struct ShowCase {
  const char* name;
  void (*arrange)(AdMediationBehaviour&);
  std::vector<std::string> events;
};

class AdMediationShowTest : public AdMediationServiceTest,
                            public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AdMediationShowTest, ARewardedShowEndsAsSetUp) {
  Record(AdFormat::Rewarded);
  // Runs before anything is loaded, so that settings such as fills already hold for the load.
  GetParam().arrange(ads());
  Initialise();
  service().LoadRewardedAd(kUnit);
  Seconds(1);
  // In the NoFill case nothing is ready, so the show is skipped and the failed load stays the sole
  // event.
  if (service().IsRewardedAdReady(kUnit))
    service().ShowRewardedAd(kUnit, "placement", "");
  // Leaves ample time for late events, so a reward after closing is caught and so is one that
  // should not come.
  Seconds(30);
  EXPECT_EQ(events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, AdMediationShowTest,
    ::testing::Values(
        ShowCase{"RewardThenClose",
                 [](AdMediationBehaviour&) {},
                 {"loaded", "displayed", "revenue", "reward", "hidden"}},
        ShowCase{
            "CloseWithoutReward",
            [](AdMediationBehaviour& a) { a.rewardedEnding = RewardedEnding::CloseWithoutReward; },
            {"loaded", "displayed", "revenue", "hidden"}},
        ShowCase{
            "RewardAfterClose",
            [](AdMediationBehaviour& a) { a.rewardedEnding = RewardedEnding::RewardAfterClose; },
            {"loaded", "displayed", "revenue", "hidden", "reward"}},
        ShowCase{"RevenueTwice",
                 [](AdMediationBehaviour& a) { a.revenueTwice = true; },
                 {"loaded", "displayed", "revenue", "revenue", "reward", "hidden"}},
        ShowCase{"DisplayFails",
                 [](AdMediationBehaviour& a) { a.displayFails = true; },
                 {"loaded", "display failed"}},
        ShowCase{"NeverDisplays", [](AdMediationBehaviour& a) { a.displays = false; }, {"loaded"}},
        ShowCase{"NoFill", [](AdMediationBehaviour& a) { a.fills = false; }, {"load failed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMediationServiceTest, AShownAdIsUsedUpAndAnExpiredOneFailsToDisplay) {
  Record(AdFormat::Interstitial);
  Initialise();
  service().LoadInterstitial(kUnit);
  Seconds(1);
  // The next ready check still answers true and the ad expires right after it. That is why the
  // same question gets two answers and the show then fails.
  service().ExpireAfterNextReadyCheck(AdFormat::Interstitial, kUnit);
  EXPECT_TRUE(service().IsInterstitialReady(kUnit));
  EXPECT_FALSE(service().IsInterstitialReady(kUnit));
  service().ShowInterstitial(kUnit, "p", "");
  Seconds(1);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "display failed"}));
}

TEST_F(AdMediationServiceTest, ABannerKeepsWhatItWasToldAndLoadsAfterTheDelay) {
  Initialise();
  int loaded = 0;
  const Subscription sub =
      service().OnAdLoaded(AdFormat::Banner).Subscribe([&](const std::string&, const AdInfo&) {
        ++loaded;
      });
  service().CreateBanner(kUnit, BannerPosition::BottomCenter);
  service().SetBannerExtraParameter(kUnit, "adaptive_banner", "false");
  service().SetBannerWidth(kUnit, 320);
  service().ShowBanner(kUnit);
  Seconds(1);
  const BannerState* banner = service().Banner(kUnit);
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->shown);
  EXPECT_EQ(banner->width, 320);
  EXPECT_EQ(banner->extraParameters.at("adaptive_banner"), "false");
  // No load was asked for: creating and showing the banner is enough, and it loads once.
  EXPECT_EQ(loaded, 1);
  service().DestroyBanner(kUnit);
  // Destroying a banner keeps its record, which can still be read and is marked as not shown.
  EXPECT_FALSE(service().Banner(kUnit)->shown);
}

TEST_F(AdMediationServiceTest, EventsCanComeFromAThreadOfTheServicesOwn) {
  ads().eventsOnOwnThread = true;
  Initialise();
  std::thread::id main = std::this_thread::get_id();
  // Atomic because the callback writes these on another thread while the test reads them on its
  // own.
  std::atomic<bool> fromOther{false};
  std::atomic<int> loaded{0};
  const Subscription sub = service()
                               .OnAdLoaded(AdFormat::Interstitial)
                               .Subscribe([&](const std::string&, const AdInfo&) {
                                 // Stored before the counter goes up, so whoever sees the count
                                 // also sees this result.
                                 fromOther = std::this_thread::get_id() != main;
                                 ++loaded;
                               });
  service().LoadInterstitial(kUnit);
  // No sleep or join is needed before the checks, because delivery ends within the frame that
  // sends the event.
  Seconds(1);
  EXPECT_EQ(loaded, 1) << "the frame that sends an event waits until it is delivered";
  EXPECT_TRUE(fromOther);
}

}  // namespace
}  // namespace zorrel::sdk
