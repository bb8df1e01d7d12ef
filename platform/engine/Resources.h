// Loaded resources as a whole: unloading every resource that nothing uses any more, as the
// engine does after a scene change. It runs as an operation that is done at the end of the
// frame it was asked in (at once outside a frame), after the frame's destroys.
#pragma once

#include <memory>

#include "platform/engine/AsyncOperation.h"

namespace zorrel::engine {

class Resources {
 public:
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
  // Unloads asked for since the run began (tests read it).
  static int unloadCount();
};

}  // namespace zorrel::engine
