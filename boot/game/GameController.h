// The game scene's start-up and tear-down sequencer. When the scene's context starts it waits
// for the saved records that are loading, then brings up the scene-wide presentation services in
// a fixed order, shows the game HUD, lets the loading screen go and hands over to the level
// controller. Before a level change or the world map, Unload stops every animation and clears
// those services before the level controller unloads the level scene.
#pragma once

#include "core/tween/TweenCase.h"
#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/engine/Cancellation.h"
#include "scene/level/ILevelChangeSequence.h"

namespace zorrel::core {
class FloatingTextController;
class ParticlesController;
class UIController;
}  // namespace zorrel::core
namespace zorrel::data {
class MasterDataManager;
}
namespace zorrel::progression {
class NavigationController;
class TutorialController;
}  // namespace zorrel::progression

namespace zorrel::scene {
class AssetViewHolder;
class LevelController;
}  // namespace zorrel::scene

namespace zorrel::boot {

class GameController final : public scene::ILevelChangeSequence,
                             public di::IInitializable,
                             public di::IDisposable {
 public:
  using Interfaces = di::Interfaces<scene::ILevelChangeSequence>;
  using Inject = di::Inject<scene::LevelController, scene::AssetViewHolder,
                            core::ParticlesController, core::FloatingTextController,
                            core::UIController, progression::NavigationController,
                            progression::TutorialController, data::MasterDataManager>;
  GameController(scene::LevelController& levelController, scene::AssetViewHolder& assetViewHolder,
                 core::ParticlesController& particlesController,
                 core::FloatingTextController& floatingTextController,
                 core::UIController& uiController,
                 progression::NavigationController& navigationController,
                 progression::TutorialController& tutorialController,
                 data::MasterDataManager& masterDataManager);

  // The container calls it once the game scene's context is built; the work goes on once the
  // saved records that are loading have arrived (or failed: start-up goes on without them).
  void Initialize() override;
  void Dispose() override;

  // The start-up steps in order; a failing step is logged by name and ends the start-up there.
  void InitialiseGame();
  // The game may be shown: the loading screen may go. Also after a level change.
  void OnGameLoaded() override;
  bool IsGameLoaded() const { return isGameLoaded; }
  // Stops every animation and clears the scene services, then unloads the level;
  // `onSceneUnloaded` runs once the level scene is gone.
  void Unload(core::TweenCallback onSceneUnloaded) override;

 private:
  async::Task<> WaitForDataThenInitialise();

  scene::LevelController& levelController;
  scene::AssetViewHolder& assetViewHolder;
  core::ParticlesController& particlesController;
  core::FloatingTextController& floatingTextController;
  core::UIController& uiController;
  progression::NavigationController& navigationController;
  progression::TutorialController& tutorialController;
  data::MasterDataManager& masterDataManager;
  CancellationSource lifetime;
  bool isGameLoaded = false;
};

}  // namespace zorrel::boot
