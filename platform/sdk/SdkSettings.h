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

struct SdkSettings {
  // Folder for the services' logs, one JSON-lines file per service; empty writes none.
  std::filesystem::path logFolder;
  RemoteConfigTiming remoteConfig;
  // Whether the social service's initialisation completes.
  bool socialInitialises = true;
};

}  // namespace zorrel::sdk
