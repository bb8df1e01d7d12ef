// Start-up steps a test controls: one that completes inside its activation, one that completes
// when the test says so; both remember the frame they were activated in.
#pragma once

#include <cstdint>

#include "core/startup/LoadingTask.h"
#include "platform/engine/Time.h"

namespace zorrel::core::testing {

class ManualTask : public core::LoadingTask {
 public:
  void Activate() override {
    core::LoadingTask::Activate();
    ++activations;
    activatedInFrame = engine::Time::frameCount();
  }
  void Complete() { CompleteTask(); }
  int activations = 0;
  std::int64_t activatedInFrame = -1;
};

class InstantTask final : public ManualTask {
 public:
  void Activate() override {
    ManualTask::Activate();
    CompleteTask();
  }
};

}  // namespace zorrel::core::testing
