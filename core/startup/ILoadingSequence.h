// The game-loading sequence as the services that start with the game see it: a step added here
// holds the loading screen until it completes. The start-up sequence gives it through the
// project context.
#pragma once

#include <memory>

namespace zorrel::core {

class LoadingTask;

class ILoadingSequence {
 public:
  virtual ~ILoadingSequence() = default;
  // Appends a step; one added while the steps run is run after those already listed.
  virtual void AddTask(std::shared_ptr<LoadingTask> task) = 0;
};

}  // namespace zorrel::core
