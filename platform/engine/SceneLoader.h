// The run's scene loading state behind SceneManager: the build list, the queue of scene
// operations that finish at the end of frames, and the scene events.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Event.h"
#include "platform/engine/SceneManager.h"

namespace zorrel::engine {

class SceneLoader {
 public:
  struct BuildEntry {
    std::string name;
    std::string path;  // relative to the data folder
  };

  SceneLoader();
  ~SceneLoader();
  static SceneLoader& Current();

  const std::vector<BuildEntry>& buildList();
  int BuildIndexOf(std::string_view name);

  std::shared_ptr<AsyncOperation> QueueLoad(std::string_view name, int buildIndex,
                                            LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> QueueUnload(Scene scene);
  // Runs the queue as far as it can: at the end of each frame, and at once outside a frame.
  void Process();

  Event<Scene, LoadSceneMode> sceneLoaded;
  Event<Scene> sceneUnloaded;
  Event<Scene, Scene> activeSceneChanged;
  int loadedTotal = 0;

 private:
  struct Operation {
    enum class Kind { Load, Unload } kind;
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool built = false;
  };
  bool Step(Operation& operation);  // false while it must wait
  void Build(Operation& operation);
  void Activate(Operation& operation);
  void Unload(Scene scene);
  void Finish(Operation& operation);

  std::optional<std::vector<BuildEntry>> buildList_;
  std::deque<Operation> queue_;
  bool processing_ = false;
};

}  // namespace zorrel::engine
