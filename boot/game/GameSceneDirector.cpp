/*
 * Runs scene switches one at a time under the isLoading_ flag. The two named entry points start
 * LoadScene and drop its task; LoadScene does the guarding and reporting, while SwitchTo does the
 * timed steps around the load. The destructor cancels the token that the lead-time delay waits on.
 */
#include "boot/game/GameSceneDirector.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "boot/startup/LoadingGraphics.h"
#include "platform/async/Waits.h"
#include "platform/engine/Debug.h"

namespace zorrel::boot {

GameSceneDirector::GameSceneDirector(di::SignalBus& signalBus, core::IGameAssets& gameAssets)
    : SceneDirector(signalBus, gameAssets) {
  // The loading scene is the first scene of a run.
  SetCurrentSceneName("Init");
}

GameSceneDirector::~GameSceneDirector() {
  lifetime_.Cancel();
}

void GameSceneDirector::LoadGameScene() {
  LoadScene("Game").Forget();
}

void GameSceneDirector::LoadMapScene() {
  LoadScene("Map").Forget();
}

async::Task<> GameSceneDirector::LoadScene(std::string sceneName) {
  if (isLoading_) {
    engine::Debug::LogWarning(fmt::format(
        "[GameSceneDirector] A scene is already loading; the load of {0} is ignored", sceneName));
    co_return;
  }
  // Raised before the first await, so a request made while this one is suspended sees it.
  isLoading_ = true;
  try {
    auto switching = SwitchTo(sceneName);
    co_await std::move(switching);
  } catch (const async::Canceled&) {
    // A cancelled switch is passed on, not logged as a failed load.
    throw;
  } catch (const std::exception& e) {
    engine::Debug::LogException(
        fmt::format("[GameSceneDirector] Loading scene {0} failed: {1}", sceneName, e.what()));
  }
  // Reached after success and after a logged failure alike, so a failed load does not block the
  // next request.
  isLoading_ = false;
}

async::Task<> GameSceneDirector::SwitchTo(std::string sceneName) {
  if (LoadingGraphics* overlay = LoadingGraphics::Instance())
    overlay->OnStartLoadingScene();
  co_await async::Delay(kOverlayLeadTime, lifetime_.Token());
  auto load = LoadSingleSceneBySceneManagerAsync(std::move(sceneName));
  co_await std::move(load);
  // Looked up again because the overlay may have gone during the two awaits.
  if (LoadingGraphics* overlay = LoadingGraphics::Instance())
    overlay->OnFinishLoadingScene();
}

}  // namespace zorrel::boot
