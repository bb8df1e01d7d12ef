// A scene load or unload that runs over frames: its progress (0 to 1), whether it is done, and
// for loads whether the loaded scene may activate yet. While activation is held the progress
// stops at 0.9 and later scene operations wait behind it.
#pragma once

#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Scene.h"

namespace zorrel::engine {

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
  // The scene being loaded or unloaded (valid once its document is read, until it is unloaded).
  Scene scene() const { return scene_; }
  // Why the operation failed ("" when it did not).
  const std::string& error() const { return error_; }
  // Raised once, when the operation is done (also when it failed).
  Event<AsyncOperation&>& completed() { return completed_; }

 private:
  friend class SceneLoader;
  friend class Resources;
  float progress_ = 0;
  bool done_ = false;
  bool allowSceneActivation_ = true;
  Scene scene_;
  std::string error_;
  Event<AsyncOperation&> completed_;
};

}  // namespace zorrel::engine
