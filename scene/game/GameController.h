// The game scene's conductor. When the scene's context starts it waits for the saved records of
// the game's data managers to arrive, builds the game and then tells the loading screen that the
// game can be shown. The pages, controllers and level that it builds join it with their
// subsystems; until then a loaded game is the scene itself.
#pragma once

#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/engine/Cancellation.h"

namespace zorrel::data {
class MasterDataManager;
}

namespace zorrel::scene {

class GameController final : public di::IInitializable, public di::IDisposable {
 public:
  using Inject = di::Inject<data::MasterDataManager>;
  explicit GameController(data::MasterDataManager& masterDataManager);

  // The container calls it once the game scene's context is built.
  void Initialize() override;
  void Dispose() override;

  void InitialiseGame();
  // The game scene has built what it shows: the loading screen may go.
  void OnGameLoaded();
  bool IsGameLoaded() const { return isGameLoaded; }

 private:
  async::Task<> WaitForDataThenInitialise();

  data::MasterDataManager& masterDataManager;
  CancellationSource lifetime;
  bool isGameLoaded = false;
};

}  // namespace zorrel::scene
