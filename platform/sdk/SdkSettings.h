// How the outside-service stand-ins of a run behave and where they write what they were told. A
// per-Host setting (`host.Get<sdk::SdkSettings>()`), set by the `zorrel` host from its options and
// by tests before the services are first used.
#pragma once

#include <filesystem>

namespace zorrel::sdk {

// Which clock "after N seconds" is measured on.
enum class AnswerClock {
  RealTime,  // the Host's clock (a fake one in tests)
  GameTime,  // scaled engine time
};

struct RemoteConfigTiming {
  bool answers = true;      // false: the service never delivers a configuration
  double afterSeconds = 0;  // from the moment the service starts fetching
  AnswerClock clock = AnswerClock::RealTime;
};

// How the ad-mediation service answers. Delays are counted from the call (or, for the reward
// after a close, from the close).
enum class RewardedEnding {
  RewardThenClose,     // the reward arrives as the ad ends, then the ad is hidden
  CloseWithoutReward,  // the player closes the ad early: hidden, no reward
  RewardAfterClose,    // hidden first, the reward `rewardAfterClose` seconds later
};

struct AdMediationBehaviour {
  bool initialises = true;  // false: the initialised event never comes
  double initialiseAfter = 0.5;
  bool fills = true;  // false: every load fails with "No Fill"
  double loadAfter = 0.5;
  bool displays = true;  // false: a show is neither displayed nor failed (a time-out)
  bool displayFails = false;
  double displayAfter = 0.1;
  double showDuration = 5;  // from displayed to hidden
  RewardedEnding rewardedEnding = RewardedEnding::RewardThenClose;
  double rewardAfterClose = 0.5;
  bool revenueTwice = false;  // every revenue-paid event is sent twice
  bool eventsOnOwnThread = false;
  AnswerClock clock = AnswerClock::RealTime;
};

struct SdkSettings {
  // Folder for the services' logs, one JSON-lines file per service; empty writes none.
  std::filesystem::path logFolder;
  RemoteConfigTiming remoteConfig;
  // Whether the social service's initialisation completes.
  bool socialInitialises = true;
  AdMediationBehaviour ads;
};

}  // namespace zorrel::sdk
