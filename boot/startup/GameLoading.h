// The road from the loading screen to the game: the start-up steps run one a frame, then the
// next scene of the build list loads behind the loading screen, which stays up at least two
// seconds of real time and until the game says it is ready to be shown. Other services feed it
// (AddTask), listen to it (OnLoading, OnLoadingFinished) and release it (MarkAsReadyToHide).
// Static access reads the state of the current run, so every Host starts with no steps.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/startup/ILoadingSequence.h"
#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Event.h"

namespace zorrel::engine {
class AsyncOperation;
}
namespace zorrel::core {
class LoadingTask;
}

namespace zorrel::boot {

class GameLoading {
 public:
  using SimpleCallback = std::function<void()>;
  static constexpr float MINIMUM_LOADING_TIME = 2.0f;

  // The loading state of one run (reached through the current Host).
  struct State {
    State() = default;
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    std::vector<std::shared_ptr<core::LoadingTask>> loadingTasks;
    std::shared_ptr<engine::AsyncOperation> loadingSceneOperation;
    bool isReadyToHide = false;
    std::string loadingMessage;
    float totalProgress = 0;
    float currentTaskProgress = 0;
    // Stops a running routine when the run ends.
    CancellationSource routines;

   private:
    friend class GameLoading;
    // (state 0..1, message)
    Event<float, const std::string&> onLoading;
    Event<> onLoadingFinished;
  };
  static State& Current();

  // Appends a step; one added while the steps run is run after those already listed.
  static void AddTask(std::shared_ptr<core::LoadingTask> task);
  // The sequence of the current run for the services that add steps through the project context.
  class Sequence final : public core::ILoadingSequence {
   public:
    using Interfaces = di::Interfaces<core::ILoadingSequence>;
    void AddTask(std::shared_ptr<core::LoadingTask> task) override {
      GameLoading::AddTask(std::move(task));
    }
  };
  // Runs the steps, then loads the scene `targetSceneIndex` of the build list (-1: the one after
  // the active scene) behind the loading screen.
  static void LoadGameScene(SimpleCallback onSceneLoaded = nullptr, int targetSceneIndex = -1);
  // Runs the steps only: no scene load, no wait for ready-to-hide.
  static void SimpleLoad(SimpleCallback onSceneLoaded = nullptr);
  static void SetLoadingMessage(std::string message);
  static void UpdateProgress(float addValue = 0);
  static void MarkAsReadyToHide();

  static EventSink<float, const std::string&> OnLoading() { return Current().onLoading.Sink(); }
  static EventSink<> OnLoadingFinished() { return Current().onLoadingFinished.Sink(); }
  static const std::vector<std::shared_ptr<core::LoadingTask>>& LoadingTasks() {
    return Current().loadingTasks;
  }
  static bool IsReadyToHide() { return Current().isReadyToHide; }

 private:
  static async::Task<> LoadingRoutine(SimpleCallback onSceneLoaded, int targetSceneIndex);
  static async::Task<> SimpleRoutine(SimpleCallback onSceneLoaded);
  // One frame of the step phase: activates the current step when needed; true when it finished.
  static bool AdvanceTask(std::size_t taskIndex);
  static void Finish(const SimpleCallback& onSceneLoaded);
};

}  // namespace zorrel::boot
