// The first component of the loading scene: it sets up the display, keeps itself for the whole
// run, makes the services of the project's init modules and starts the social and progression
// services; once the remote-configuration gate opens it starts the modules, adds the saved-data
// step and starts the loading of the game scene. Start-up runs once per run.
#pragma once

#include <memory>

#include "boot/startup/ScreenSettings.h"
#include "core/startup/IInitialiser.h"
#include "core/startup/InitModule.h"
#include "platform/di/Inject.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Canvas.h"

namespace zorrel::data {
class MasterDataManager;
}

namespace zorrel::boot {

class RemoteConfigHandler;

class Initialiser final : public engine::Component, public core::IInitialiser {
 public:
  static constexpr int kExecutionOrder = -999;

  // Set in the scene.
  std::shared_ptr<core::ProjectInitSettings> initSettings;
  engine::Ref<ui::Canvas> systemCanvas;
  ScreenSettings screenSettings;
  float FetchRemoteConfigTimeout = 5;

  // Given by the container before the scene starts (the project context binds both).
  void Construct(data::MasterDataManager& masterDataManager,
                 RemoteConfigHandler& remoteConfigHandler);
  using InjectMembers = di::Members<&Initialiser::Construct>;

  // The parent of the objects the modules make, while it lives.
  static engine::GameObject* InitialiserGameObject();
  // The canvas of the run's system panels, from the first initialiser set up.
  static ui::Canvas* SystemCanvas();
  static bool IsSetup();
  static bool IsStartInitialized();

  void Initialise(bool loadingScene);
  engine::GameObject& InitialiserObject() override { return gameObject(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  data::MasterDataManager* masterDataManager = nullptr;
  RemoteConfigHandler* remoteConfigHandler = nullptr;
};
ZORREL_REFLECT(Initialiser, initSettings, systemCanvas, screenSettings, FetchRemoteConfigTimeout)

inline const bool kInitialiserRegistered =
    (engine::ComponentRegistry::Global().Register<Initialiser>("Initialiser"), true);

}  // namespace zorrel::boot
