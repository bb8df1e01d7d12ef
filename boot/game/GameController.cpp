/*
 * Awaits the saved-record loads one after another, then runs a table of named start-up steps that
 * ends with the class's own OnGameLoaded. The two kinds of failure differ: a failed load is logged
 * and passed over, a failed step is logged and ends the sequence. Dispose reaches the waiting part
 * through a shared cancellation source, so a scene disposed during a load never gets to the first
 * step. Unload goes the other way, from running animations through the services to the level.
 */
#include "boot/game/GameController.h"

#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "boot/startup/GameLoading.h"
#include "core/template/effects/FloatingText.h"
#include "core/template/effects/ParticlesController.h"
#include "core/template/ui/UIController.h"
#include "core/tween/Tween.h"
#include "data/master/MasterDataManager.h"
#include "economy/hud/UIGame.h"
#include "platform/engine/Debug.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "progression/navigation/NavigationController.h"
#include "progression/tutorial/TutorialController.h"
#include "scene/level/LevelController.h"
#include "scene/views/AssetViewHolder.h"

namespace zorrel::boot {

namespace {

// Rethrows the stored exception to get its type back; anything not derived from std::exception,
// such as a thrown int, gives "unknown error". The pointer must not be null, so call it with
// std::current_exception() inside a catch block. The text is copied out before the exception goes
// away.
std::string FailureText(std::exception_ptr failure) {
  try {
    std::rethrow_exception(std::move(failure));
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

GameController::GameController(scene::LevelController& levelController,
                               scene::AssetViewHolder& assetViewHolder,
                               core::ParticlesController& particlesController,
                               core::FloatingTextController& floatingTextController,
                               core::UIController& uiController,
                               progression::NavigationController& navigationController,
                               progression::TutorialController& tutorialController,
                               data::MasterDataManager& masterDataManager)
    : levelController(levelController),
      assetViewHolder(assetViewHolder),
      particlesController(particlesController),
      floatingTextController(floatingTextController),
      uiController(uiController),
      navigationController(navigationController),
      tutorialController(tutorialController),
      masterDataManager(masterDataManager) {}

void GameController::Initialize() {
  // Nothing awaits this task, so the coroutine logs load failures itself instead of passing them
  // to a caller.
  WaitForDataThenInitialise().Forget();
}

void GameController::Dispose() {
  // Ends only the wait for records; the start-up steps run in one go without looking at the token.
  lifetime.Cancel();
}

async::Task<> GameController::WaitForDataThenInitialise() {
  // Every load is waited for to its end; an unreadable record must not keep the loading screen
  // up for good, so its failure is written down and the start-up goes on.
  for (async::Task<>& load : masterDataManager.LoadingUserDataTasks()) {
    try {
      // Awaiting consumes the task, hence the move; the entry it came from is spent afterwards.
      co_await std::move(load).WithCancellation(lifetime.Token());
    } catch (const async::Canceled&) {
      // Cancellation has to be caught ahead of the catch-all: there it would be logged as a broken
      // record and the game would start in a scene being disposed.
      throw;
    } catch (...) {
      engine::Debug::LogError(fmt::format(
          "[GameController] A saved record failed to load: {0}; the game starts without it",
          FailureText(std::current_exception())));
    }
  }
  InitialiseGame();
}

void GameController::InitialiseGame() {
  struct Step {
    const char* name;
    std::function<void()> run;
  };
  // The order matters: the UI controller comes up first, its pages are initialised after the other
  // services, and the HUD page is shown only then. OnGameLoaded stands last so that the loading
  // screen is released over a finished scene.
  const Step steps[] = {
      {"UIController.Initialise", [this] { uiController.Initialise(); }},
      {"NavigationController.Initialise", [this] { navigationController.Initialise(); }},
      {"AssetViewHolder.Initialise", [this] { assetViewHolder.Initialise(); }},
      {"ParticlesController.Initialise", [this] { particlesController.Initialise(); }},
      {"FloatingTextController.Inititalise", [this] { floatingTextController.Inititalise(); }},
      {"TutorialController.Initialise", [this] { tutorialController.Initialise(); }},
      {"UIController.InitialisePages", [this] { uiController.InitialisePages(); }},
      {"UIController.ShowPage<UIGame>", [] { core::UIController::ShowPage<economy::UIGame>(); }},
      {"OnGameLoaded", [this] { OnGameLoaded(); }},
  };
  for (const Step& step : steps) {
    try {
      step.run();
    } catch (...) {
      engine::Debug::LogException(fmt::format("[GameController] Start-up step {0} failed: {1}",
                                              step.name, FailureText(std::current_exception())));
      // Later steps may rely on the failed one, so none of them runs. If the third step throws,
      // the remaining six are skipped, OnGameLoaded among them, and `isGameLoaded` stays false.
      return;
    }
  }
}

void GameController::OnGameLoaded() {
  // Set first, so that code reached from the two calls below already sees the game as loaded.
  isGameLoaded = true;
  GameLoading::MarkAsReadyToHide();
  levelController.OnGameLoaded();
}

void GameController::Unload(core::TweenCallback onSceneUnloaded) {
  // Both tween systems are emptied before anything else, so no animation goes on working on
  // objects that the following calls clear away. The level goes last and takes the callback with
  // it.
  core::Tween::RemoveAll();
  tween::KillAll();
  core::ParticlesController::ClearParticles();
  core::FloatingTextController::Unload();
  progression::NavigationController::Unload();
  progression::TutorialController::Unload();
  assetViewHolder.Unload();
  levelController.UnloadLevel(std::move(onSceneUnloaded));
}

}  // namespace zorrel::boot
