// The first component of the loading scene: it sets up the display, keeps itself for the whole
// run, makes the services of the project's init modules and starts the social and progression
// services; once the remote-configuration gate opens it starts the modules, adds the saved-data
// step and starts the loading of the game scene. Start-up runs once per run.
#pragma once

#include <memory>

#include "core/startup/InitModule.h"
#include "core/startup/ScreenSettings.h"
#include "platform/engine/Component.h"

namespace zorrel::data {
class MasterDataManager;
}

namespace zorrel::core {

class RemoteConfigHandler;

class Initialiser final : public engine::Component {
 public:
  static constexpr int kExecutionOrder = -999;

  // Set in the scene.
  std::shared_ptr<ProjectInitSettings> initSettings;
  ScreenSettings screenSettings;
  float FetchRemoteConfigTimeout = 5;

  // Given by the container before the scene starts (the project context binds both).
  void Construct(data::MasterDataManager& masterDataManager,
                 RemoteConfigHandler& remoteConfigHandler);

  // The parent of the objects the modules make, while it lives.
  static engine::GameObject* InitialiserGameObject();
  static bool IsSetup();
  static bool IsStartInitialized();

  void Initialise(bool loadingScene);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  data::MasterDataManager* masterDataManager = nullptr;
  RemoteConfigHandler* remoteConfigHandler = nullptr;
};

}  // namespace zorrel::core
