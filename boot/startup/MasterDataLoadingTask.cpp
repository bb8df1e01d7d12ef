/*
 * Activate starts a coroutine that waits for the manager's data, tied to this task's lifetime, and
 * completes the task only once that wait has returned.
 */
#include "boot/startup/MasterDataLoadingTask.h"

#include "data/master/MasterDataManager.h"

namespace zorrel::boot {

MasterDataLoadingTask::MasterDataLoadingTask(data::MasterDataManager& masterDataManager)
    : masterDataManager(masterDataManager) {}

void MasterDataLoadingTask::Activate() {
  core::LoadingTask::Activate();
  Load().Forget();
}

async::Task<> MasterDataLoadingTask::Load() {
  co_await masterDataManager.InitializeData().WithCancellation(Lifetime());
  CompleteTask();
}

}  // namespace zorrel::boot
