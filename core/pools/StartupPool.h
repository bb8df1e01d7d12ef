// Pre-fills pools for a list of templates, when its object is created, just before its first
// frame, or when asked.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zorrel::core {

class StartupPool final : public engine::Component {
 public:
  enum class StartupPoolMode : int { WhenCreated = 0, BeforeFirstFrame = 1, CallManually = 2 };
  struct StartupPoolModel {
    int size = 0;
    engine::Ref<engine::GameObject> prefab;
  };

  StartupPoolMode startupPoolMode = StartupPoolMode::WhenCreated;
  std::vector<StartupPoolModel> startupPools;
  bool startupPoolsCreated = false;

  // Once only, also when the list is empty.
  void CreateStartupPools();

  void Awake() override;
  void Start() override;
};

}  // namespace zorrel::core
