// The start-up step that loads the player's saved records and the blueprint tables through the
// master data manager. It always completes: the manager turns its own failures into its ready
// state.
#pragma once

#include "core/startup/LoadingTask.h"
#include "platform/async/Task.h"

namespace zorrel::data {
class MasterDataManager;
}

namespace zorrel::boot {

class MasterDataLoadingTask final : public core::LoadingTask {
 public:
  explicit MasterDataLoadingTask(data::MasterDataManager& masterDataManager);
  void Activate() override;

 private:
  async::Task<> Load();
  data::MasterDataManager& masterDataManager;
};

}  // namespace zorrel::boot
