/*
 * Moves the loading state of the current host forward frame by frame from one of two coroutines.
 * Both poll the listed steps through AdvanceTask and end in Finish; LoadingRoutine puts the scene
 * load and the wait for MarkAsReadyToHide in between. SetLoadingMessage sets the divisor that
 * UpdateProgress uses, so it has to come before any progress report.
 */
#include "boot/startup/GameLoading.h"

#include <utility>

#include "core/startup/LoadingTask.h"
#include "platform/async/Waits.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneManager.h"

namespace zorrel::boot {

namespace {

double RealTime() {
  return engine::Host::Current().clock().RealtimeSinceStartup();
}

}  // namespace

GameLoading::State::~State() {
  // Running routines hold a reference to this state, so they are cancelled while its members still
  // exist.
  routines.Cancel();
}

GameLoading::State& GameLoading::Current() {
  return engine::Host::Current().Get<State>();
}

void GameLoading::AddTask(std::shared_ptr<core::LoadingTask> task) {
  if (task)
    Current().loadingTasks.push_back(std::move(task));
}

void GameLoading::LoadGameScene(SimpleCallback onSceneLoaded, int targetSceneIndex) {
  SetLoadingMessage("Loading");
  LoadingRoutine(std::move(onSceneLoaded), targetSceneIndex).Forget();
}

void GameLoading::SimpleLoad(SimpleCallback onSceneLoaded) {
  SimpleRoutine(std::move(onSceneLoaded)).Forget();
}

void GameLoading::SetLoadingMessage(std::string message) {
  State& state = Current();
  state.loadingMessage = std::move(message);
  // One unit for each listed step and one for the scene load. With 3 steps the total is 4: two
  // finished steps report 2/4 = 0.5, and the scene's own progress fills the last quarter.
  state.totalProgress = static_cast<float>(state.loadingTasks.size() + 1);
  state.currentTaskProgress = 0;
  UpdateProgress(0);
}

void GameLoading::UpdateProgress(float addValue) {
  State& state = Current();
  state.currentTaskProgress += addValue;
  const float sceneProgress =
      state.loadingSceneOperation ? state.loadingSceneOperation->progress() : 0.0f;
  state.onLoading.Invoke((sceneProgress + state.currentTaskProgress) / state.totalProgress,
                         state.loadingMessage);
}

void GameLoading::MarkAsReadyToHide() {
  // LoadingRoutine clears this flag when it starts, so only a call made after that point counts.
  Current().isReadyToHide = true;
}

bool GameLoading::AdvanceTask(std::size_t taskIndex) {
  // Held by value: a step's own Activate may add steps and move the list.
  std::shared_ptr<core::LoadingTask> task = Current().loadingTasks[taskIndex];
  // A step is activated when its turn comes and may finish within the same call.
  if (!task->IsActive())
    task->Activate();
  return task->IsFinished();
}

void GameLoading::Finish(const SimpleCallback& onSceneLoaded) {
  if (onSceneLoaded)
    onSceneLoaded();
  Current().onLoadingFinished.Invoke();
}

async::Task<> GameLoading::LoadingRoutine(SimpleCallback onSceneLoaded, int targetSceneIndex) {
  State& state = Current();
  const CancellationToken token = state.routines.Token();
  state.isReadyToHide = false;
  state.loadingSceneOperation = nullptr;
  const double startTime = RealTime();

  // The index moves only when a step finishes; an unfinished one is polled again on the next
  // frame.
  for (std::size_t taskIndex = 0; taskIndex < state.loadingTasks.size();) {
    if (AdvanceTask(taskIndex)) {
      ++taskIndex;
      UpdateProgress(1);
    }
    UpdateProgress(0);
    co_await async::NextFrame(token);
  }

  const int sceneIndex = targetSceneIndex == -1
                             ? engine::SceneManager::GetActiveScene().buildIndex() + 1
                             : targetSceneIndex;
  // Measured against the build list: that is where the next scene has to be.
  if (engine::SceneManager::sceneCountInBuildSettings() <= sceneIndex)
    engine::Debug::LogError("[Loading]: First scene is missing!");
  std::shared_ptr<engine::AsyncOperation> operation =
      engine::SceneManager::LoadSceneAsync(sceneIndex, engine::LoadSceneMode::Single);
  state.loadingSceneOperation = operation;
  // Keeps the new scene from taking over as soon as it has loaded; the loop below releases it.
  if (operation)
    operation->SetAllowSceneActivation(false);
  const double minimumFinishTime = startTime + MINIMUM_LOADING_TIME;

  // A load that could not start counts as done, so the screen does not wait on it for ever.
  auto loaded = [&operation] { return !operation || operation->isDone(); };
  // Starting from startTime makes the loop run at least once, even when the steps alone took
  // longer than the minimum time.
  double now = startTime;
  while (!(loaded() && now >= minimumFinishTime)) {
    UpdateProgress(0);
    co_await async::NextFrame(token);
    now = RealTime();
    state.onLoading.Invoke(1.0f, state.loadingMessage);
    // A load that is held back does not become done, so activation is released at 0.9 and not at
    // isDone.
    if (operation && operation->progress() >= 0.9f)
      operation->SetAllowSceneActivation(true);
  }

  while (!state.isReadyToHide)
    co_await async::NextFrame(token);
  state.onLoading.Invoke(1.0f, "Done");
  co_await async::NextFrame(token);
  Finish(onSceneLoaded);
}

async::Task<> GameLoading::SimpleRoutine(SimpleCallback onSceneLoaded) {
  State& state = Current();
  const CancellationToken token = state.routines.Token();
  for (std::size_t taskIndex = 0; taskIndex < state.loadingTasks.size();) {
    if (AdvanceTask(taskIndex))
      ++taskIndex;
    co_await async::NextFrame(token);
  }
  Finish(onSceneLoaded);
}

}  // namespace zorrel::boot
