// The whole game booted from the repository's assets/ as the host boots it, on a fresh
// preference file in a scratch folder and a stepped clock, played until start-up finished.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "boot/installers/GameProjectInstaller.h"
#include "boot/startup/GameLoading.h"
#include "platform/di/Context.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Subscription.h"
#include "platform/sdk/SdkSettings.h"

namespace zorrel::bench {

struct BootedGame {
  static constexpr float kFrame = 1.0f / 60;

  engine::FakeClock clock;
  engine::Host host;

  // `beforeStart` runs once the project context exists and before the first scene loads; the
  // subscription it returns is held until start-up finished.
  explicit BootedGame(const std::string& scratch,
                      const std::function<Subscription()>& beforeStart = {})
      : host({.seed = 7,
              .dataPath = std::filesystem::path(ZORREL_SOURCE_DIR) / "assets",
              .preferencesFile = Fresh(scratch) / "prefs.json",
              .clock = &clock}) {
    host.Get<sdk::SdkSettings>().remoteConfig.answers = true;
    di::ProjectContext::Create<boot::GameProjectInstaller>();
    const Subscription hook = beforeStart ? beforeStart() : Subscription();
    bool started = false;
    const Subscription onFinished =
        boot::GameLoading::OnLoadingFinished().Subscribe([&started] { started = true; });
    engine::SceneManager::LoadScene(0);
    for (int frame = 0; frame < 60 * 30 && !started; ++frame)
      Step();
    // A bench of a game that never started would time an empty loop.
    if (!started)
      throw std::runtime_error("the game's start-up did not finish in 30 s");
  }
  void Step() {
    clock.Advance(kFrame);
    host.Step(kFrame);
  }

 private:
  static std::filesystem::path Fresh(const std::string& scratch) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / scratch;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
  }
};

}  // namespace zorrel::bench
