// The one start-up loader of the game's data: loads, side by side, the saved record of every
// registered data manager and every blueprint table, hands each manager its record, fires
// MasterDataReadySignal and becomes ready. Managers made later get their record on demand, one
// frame after it is loaded. Failures end in the ready state (faulted), never in start-up.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/master/IInitializeDataOnStart.h"
#include "platform/async/CompletionSource.h"
#include "platform/async/Task.h"
#include "platform/di/Inject.h"

namespace zorrel::di {
class SignalBus;
}

namespace zorrel::data {

class IHandleLocalDataServices;
class BlueprintReaderManager;

class MasterDataManager {
 public:
  using Inject = di::Inject<di::SignalBus, IHandleLocalDataServices, BlueprintReaderManager>;
  MasterDataManager(di::SignalBus& signalBus, IHandleLocalDataServices& handleLocalDataService,
                    BlueprintReaderManager& blueprintReaderManager);

  // Pending, succeeded (start-up load done) or faulted (start-up load failed).
  const async::CompletionSource<bool>& IsReady() const { return isReady_; }
  const std::vector<IInitializeDataOnStart*>& PreloadUserDataTypes() const {
    return preloadUserDataTypes_;
  }
  // The record loads in flight, as tasks; the game scene waits for all of them.
  std::vector<async::Task<>> LoadingUserDataTasks() const;

  // Runs the start-up load once; never fails as a task.
  async::Task<> InitializeData();
  void RegisterPreloadUserData(IInitializeDataOnStart& initializeDataOnStart);
  // A manager that goes away leaves the queue (called by its destructor).
  void UnregisterPreloadUserData(const IInitializeDataOnStart& initializeDataOnStart);
  // The shared record of `type` (made fresh for a type that is not a saved record).
  async::Task<std::shared_ptr<core::IUserData>> GetDataInternal(const reflect::TypeInfo& type);
  static bool IsLocalData(const reflect::TypeInfo& type);

  // Waits for the ready state (fails with the start-up error when it faulted), then the record
  // of T; none when the cached record is not a T.
  template <class T>
  async::Task<std::shared_ptr<T>> Get();

 private:
  using Load = async::CompletionSource<std::shared_ptr<core::IUserData>>;
  async::Task<> DeliverLater(IInitializeDataOnStart& target, CancellationToken lifetime);

  di::SignalBus& signalBus;
  IHandleLocalDataServices& handleLocalDataService;
  BlueprintReaderManager& blueprintReaderManager;
  async::CompletionSource<bool> isReady_;
  std::unordered_map<std::string, std::shared_ptr<core::IUserData>> userDataCache;
  std::vector<IInitializeDataOnStart*> preloadUserDataTypes_;
  std::unordered_map<std::string, std::shared_ptr<Load>> loading_;  // in flight, by type name
  bool handingOver_ = false;
};

template <class T>
async::Task<std::shared_ptr<T>> MasterDataManager::Get() {
  co_await isReady_;
  std::shared_ptr<core::IUserData> record = co_await GetDataInternal(reflect::TypeOf<T>());
  co_return std::dynamic_pointer_cast<T>(record);
}

}  // namespace zorrel::data
