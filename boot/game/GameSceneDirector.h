// The game's scene director: switches between the game scene and the world-map scene behind
// the loading overlay. It lives for the whole run, and every consumer of the framework's scene
// director is given this one. One switch at a time: a request while a switch runs is ignored.
#pragma once

#include <string>

#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/engine/Cancellation.h"
#include "screens/scenes/SceneDirector.h"

namespace zorrel::boot {

class GameSceneDirector final : public screens::SceneDirector {
 public:
  static constexpr float kOverlayLeadTime = 1.0f;  // seconds of game time before the switch

  using Inject = di::Inject<di::SignalBus, core::IGameAssets>;
  GameSceneDirector(di::SignalBus& signalBus, core::IGameAssets& gameAssets);
  ~GameSceneDirector() override;

  // Fire and forget: both return at once.
  void LoadGameScene();
  void LoadMapScene();
  // Overlay up, a second of game time, the single load of `sceneName`, overlay down. A failed
  // load is logged and leaves the overlay up.
  async::Task<> LoadScene(std::string sceneName);

  bool IsLoading() const { return isLoading_; }

 private:
  async::Task<> SwitchTo(std::string sceneName);

  bool isLoading_ = false;
  CancellationSource lifetime_;
};

}  // namespace zorrel::boot
