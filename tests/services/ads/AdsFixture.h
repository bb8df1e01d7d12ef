// A run with the ad facade started from settings of the test's own: a project context holding a
// preference store and a loading sequence that keeps the steps it is given, an initialiser object
// for the drain, and the ad-mediation stand-in answering as the test sets it up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/startup/IInitialiser.h"
#include "core/startup/ILoadingSequence.h"
#include "core/startup/LoadingTask.h"
#include "platform/di/Context.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/AdMediationService.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/storage/PreferenceStore.h"
#include "services/ads/AdsData.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsManagerInitModule.h"
#include "tests/support/HostFixture.h"

namespace zorrel::services::testing {

class StepRecorder final : public core::ILoadingSequence {
 public:
  void AddTask(std::shared_ptr<core::LoadingTask> task) override { tasks.push_back(task); }
  // Activates every step not active yet, as the loading routine does.
  void ActivateAll() {
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      if (!tasks[i]->IsActive())
        tasks[i]->Activate();
    }
  }
  std::vector<std::shared_ptr<core::LoadingTask>> tasks;
};

class TestInitialiser final : public core::IInitialiser {
 public:
  explicit TestInitialiser(engine::GameObject& object) : object_(object) {}
  engine::GameObject& InitialiserObject() override { return object_; }

 private:
  engine::GameObject& object_;
};

class AdsFixture : public zorrel::testing::HostFixture {
 public:
  static constexpr const char* kBanner = "banner-unit";
  static constexpr const char* kInterstitial = "interstitial-unit";
  static constexpr const char* kRewarded = "rewarded-unit";
  static constexpr const char* kSdkKey = "TEST-SDK-KEY-5f1c9e";

  sdk::AdMediationBehaviour& ads() { return host().Get<sdk::SdkSettings>().ads; }
  sdk::AdMediationService& service() { return sdk::AdMediationService::Of(host()); }

 protected:
  AdsFixture() : HostFixture({.dataPath = zorrel::testing::AssetsDir()}) {
    di::ProjectContext::Create([this](di::Container& c) {
      c.Bind<storage::PreferenceStore>().FromInstance(
          std::make_unique<storage::PreferenceStore>(TempDir() / "prefs.json"));
      c.Bind<core::ILoadingSequence>().FromInstance(steps);
    });
    settings->bannerType = AdvertisingModules::Mediation;
    settings->interstitialType = AdvertisingModules::Mediation;
    settings->rewardedVideoType = AdvertisingModules::Mediation;
    settings->mediationContainer.sdkKey = kSdkKey;
    settings->mediationContainer.bannerAdId = {"ios-banner", kBanner};
    settings->mediationContainer.interstitialAdId = {"ios-interstitial", kInterstitial};
    settings->mediationContainer.rewardedAdId = {"ios-rewarded", kRewarded};
    ads().initialiseAfter = 0.5;
    ads().loadAfter = 0.5;
    ads().displayAfter = 0.1;
    ads().showDuration = 2;
  }

  storage::PreferenceStore& prefs() {
    return di::ProjectContext::Current().container().Resolve<storage::PreferenceStore>();
  }

  // Starts the facade with `settings`, as the ads init module does.
  void Start(bool loadOnStart = false) {
    module.settings = settings;
    module.dummyCanvas = "AdsDummyCanvas";
    module.gdprPanel = "GDPRPanel";
    AdsManager::Init(module, initialiser, loadOnStart);
  }
  // Starts the facade and plays until the service is up and one rewarded and one interstitial
  // ad are loaded.
  void StartLoaded() {
    Start();
    StepSeconds(1);
    AdsManager::RequestRewardBasedVideo();
    AdsManager::RequestInterstitial();
    StepSeconds(1);
    ASSERT_TRUE(AdsManager::IsRewardBasedVideoLoaded());
    ASSERT_TRUE(AdsManager::IsInterstitialLoaded());
  }

  std::shared_ptr<AdsData> settings = std::make_shared<AdsData>();
  AdsManagerInitModule module;
  StepRecorder steps;
  engine::GameObject& initialiserObject = Make("Initialiser");
  TestInitialiser initialiser{initialiserObject};
  engine::LogCapture log;
};

}  // namespace zorrel::services::testing
