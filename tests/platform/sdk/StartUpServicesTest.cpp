/*
 * Checks the start-up services for social, progression analytics and the store page against a host
 * stepped by hand. Initialisation is asynchronous: a call only asks for it, and the callbacks run
 * during a later host step, which the tests trigger themselves. Calls made on the services are
 * also recorded, in memory and, once SdkSettings names a folder, as one JSON object per line in a
 * file for that service.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Host.h"
#include "platform/sdk/ProgressionAnalyticsService.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/sdk/SocialService.h"
#include "platform/sdk/StorePage.h"
#include "tests/support/TempFolder.h"

namespace zorrel::sdk {
namespace {

class StartUpServicesTest : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
};

TEST_F(StartUpServicesTest, SocialInitialisationCompletesOnALaterFrame) {
  SocialService& social = SocialService::Of(host);
  std::vector<std::string> order;
  // The callback calls back into the service, so ActivateApp has to work while the completion
  // callbacks are still being run.
  social.Initialize([&] {
    order.push_back("initialised");
    social.ActivateApp();
  });
  // A second request before completion is queued behind the first, not dropped; one step then runs
  // both in call order.
  social.Initialize([&] { order.push_back("second caller"); });
  EXPECT_FALSE(social.IsInitialized());
  EXPECT_TRUE(order.empty()) << "never inside the call";
  host.Step(0.016f);
  EXPECT_TRUE(social.IsInitialized());
  EXPECT_EQ(order, (std::vector<std::string>{"initialised", "second caller"}));
  EXPECT_EQ(social.ActivateAppCount(), 1);

  social.Initialize([&] { order.push_back("after"); });
  host.Step(0.016f);
  EXPECT_EQ(order.back(), "after") << "an initialised service still calls back";
}

TEST_F(StartUpServicesTest, SocialInitialisationCanBeMadeToNeverComplete) {
  // Set before the service is first obtained; 100 frames of 0.1 seconds then give it 10 seconds in
  // which to call back.
  host.Get<SdkSettings>().socialInitialises = false;
  bool called = false;
  SocialService::Of(host).Initialize([&] { called = true; });
  host.Run(100, 0.1f);
  EXPECT_FALSE(called);
  EXPECT_FALSE(SocialService::Of(host).IsInitialized());
}

TEST_F(StartUpServicesTest, ProgressionEventsSentOnceInitialisedAreKeptInOrder) {
  ProgressionAnalyticsService& analytics = ProgressionAnalyticsService::Of(host);
  int initialised = 0;
  auto subscription = analytics.OnInitialized.Subscribe([&] {
    ++initialised;
    analytics.AddProgressionEvent(ProgressionStatus::Start, "GameStart");
  });
  analytics.Initialize();
  // The repeated call must not raise OnInitialized again, or GameStart would be recorded twice.
  analytics.Initialize();
  EXPECT_FALSE(analytics.IsInitialized());
  host.Run(3, 0.016f);
  EXPECT_EQ(initialised, 1);
  analytics.AddProgressionEvent(ProgressionStatus::Complete, "Level", "3");
  const auto& events = analytics.ProgressionEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].status, ProgressionStatus::Start);
  EXPECT_EQ(events[0].progression01, "GameStart");
  EXPECT_FALSE(events[0].sentBeforeInitialized);
  EXPECT_EQ(events[1].progression02, "3");
}

TEST_F(StartUpServicesTest, WhatTheServicesAreToldIsWrittenAsJsonLinesWhenAFolderIsNamed) {
  const zorrel::testing::TempFolder folder("sdk-log");
  host.Get<SdkSettings>().logFolder = folder.path();
  // One step brings the frame count to 1, the number expected in the JSON line below.
  host.Step(0.016f);
  StorePage::Of(host).OpenRatingPage("com.zorrel.clinic");
  // The byte 0xFF never occurs in UTF-8, and the JSON parser accepts only UTF-8, so the name
  // cannot be written as it stands; the line must still be parseable.
  ProgressionAnalyticsService::Of(host).AddProgressionEvent(ProgressionStatus::Fail, "Boss \xFF");

  std::ifstream in(folder / "StorePage.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  const auto json = nlohmann::json::parse(line);
  EXPECT_EQ(json["call"], "OpenRatingPage");
  EXPECT_EQ(json["applicationIdentifier"], "com.zorrel.clinic");
  EXPECT_EQ(json["frame"], 1);
  EXPECT_EQ(StorePage::Of(host).OpenedIdentifiers(), std::vector<std::string>{"com.zorrel.clinic"});

  std::ifstream progression(folder / "ProgressionAnalytics.jsonl");
  ASSERT_TRUE(std::getline(progression, line));
  EXPECT_EQ(nlohmann::json::parse(line)["status"], "Fail") << "a broken name does not stop the log";
}

TEST_F(StartUpServicesTest, NoFolderWritesNoFileButKeepsTheLines) {
  StorePage::Of(host).OpenRatingPage("com.zorrel.clinic");
  EXPECT_EQ(StorePage::Of(host).Log().Count("OpenRatingPage"), 1);
  EXPECT_FALSE(std::filesystem::exists("StorePage.jsonl"));
}

}  // namespace
}  // namespace zorrel::sdk
