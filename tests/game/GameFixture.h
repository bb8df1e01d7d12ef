// A run of the whole game from a data folder (the repository's assets unless told otherwise):
// boots the first scene of the build list as the host does and plays until start-up finished.
#pragma once

#include <filesystem>

#include "boot/installers/GameProjectInstaller.h"
#include "boot/startup/GameLoading.h"
#include "platform/di/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/VirtualCamera.h"
#include "platform/sdk/SdkSettings.h"
#include "tests/support/HostFixture.h"

namespace zorrel::game_test {

class GameFixture : public testing::HostFixture {
 protected:
  explicit GameFixture(std::filesystem::path data = "assets")
      : HostFixture({.dataPath = std::move(data)}) {}

  // Every shot of the rig, and the camera itself, from (-10, 10, 0) looking at the origin, and
  // every shot that follows the player 10 m behind and above it along -x: whichever shot is live,
  // "up" on the stick walks the player along +x and "left" along +z.
  static void LookAlongX() {
    for (render::VirtualCamera* shot : engine::FindObjectsOfType<render::VirtualCamera>(true)) {
      shot->followOffset = {-10, 10, 0};
      shot->transform().SetPosition({-10, 10, 0});
      shot->transform().LookAt({0, 0, 0});
    }
    if (engine::GameObject* camera = engine::GameObject::Find("Main Camera")) {
      camera->transform().SetPosition({-10, 10, 0});
      camera->transform().LookAt({0, 0, 0});
    }
  }

  // Start-up up to the game scene, with the remote configuration answering at once.
  void Boot() {
    host().Get<sdk::SdkSettings>().remoteConfig.answers = true;
    di::ProjectContext::Create<boot::GameProjectInstaller>();
    RunStartUp();
    if (HasFatalFailure())
      return;
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  }

  // Loads the first scene of the build list in the project context made already and plays until
  // start-up finished, at most 30 s.
  void RunStartUp() {
    bool finished = false;
    const Subscription onFinished =
        boot::GameLoading::OnLoadingFinished().Subscribe([&finished] { finished = true; });
    engine::SceneManager::LoadScene(0);
    for (int frame = 0; frame < 60 * 30 && !finished; ++frame)
      Step();
    ASSERT_TRUE(finished) << "start-up did not finish in 30 s";
  }
};

}  // namespace zorrel::game_test
