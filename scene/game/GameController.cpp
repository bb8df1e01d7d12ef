#include "scene/game/GameController.h"

#include "core/startup/GameLoading.h"
#include "data/master/MasterDataManager.h"
#include "platform/async/WhenAll.h"
#include "platform/di/SignalBus.h"

namespace zorrel::scene {

GameController::GameController(data::MasterDataManager& masterDataManager)
    : masterDataManager(masterDataManager) {}

void GameController::Initialize() {
  WaitForDataThenInitialise().Forget();
}

void GameController::Dispose() {
  lifetime.Cancel();
}

async::Task<> GameController::WaitForDataThenInitialise() {
  co_await async::WhenAll(masterDataManager.LoadingUserDataTasks())
      .WithCancellation(lifetime.Token());
  InitialiseGame();
}

void GameController::InitialiseGame() {
  // The UI controller, navigation, view pools, effects, tutorial and pages are set up here, in
  // that order, as they join the game.
  OnGameLoaded();
}

void GameController::OnGameLoaded() {
  isGameLoaded = true;
  core::GameLoading::MarkAsReadyToHide();
}

}  // namespace zorrel::scene
