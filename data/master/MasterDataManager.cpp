#include "data/master/MasterDataManager.h"

#include <algorithm>
#include <exception>

#include "core/records/MasterDataReadySignal.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/records/IHandleLocalDataServices.h"
#include "platform/async/Waits.h"
#include "platform/async/WhenAll.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"

namespace zorrel::data {

namespace {

std::string FailureText(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "Unknown exception in the master data start-up";
  }
}

}  // namespace

MasterDataManager::MasterDataManager(di::SignalBus& bus, IHandleLocalDataServices& store,
                                     BlueprintReaderManager& blueprints)
    : signalBus(bus), handleLocalDataService(store), blueprintReaderManager(blueprints) {}

bool MasterDataManager::IsLocalData(const reflect::TypeInfo& type) {
  return type.IsAssignableTo(reflect::TypeOf<core::ILocalData>());
}

std::vector<async::Task<>> MasterDataManager::LoadingUserDataTasks() const {
  std::vector<async::Task<>> tasks;
  tasks.reserve(loading_.size());
  for (const auto& [name, load] : loading_) {
    tasks.push_back(
        [](std::shared_ptr<Load> pending) -> async::Task<> { co_await *pending; }(load));
  }
  return tasks;
}

async::Task<std::shared_ptr<core::IUserData>> MasterDataManager::GetDataInternal(
    const reflect::TypeInfo& type) {
  const std::string name(type.Name());
  if (auto cached = userDataCache.find(name); cached != userDataCache.end())
    co_return cached->second;
  // A load of this type already on its way: wait for it and share its record.
  if (auto pending = loading_.find(name); pending != loading_.end()) {
    std::shared_ptr<Load> load = pending->second;
    co_return co_await *load;
  }
  if (!IsLocalData(type)) {
    // Not a saved record: a fresh one for the run, never written.
    std::shared_ptr<core::IUserData> fresh = type.Create<core::IUserData>();
    userDataCache.emplace(name, fresh);
    co_return fresh;
  }

  auto load = std::make_shared<Load>();
  loading_.emplace(name, load);
  std::shared_ptr<core::IUserData> record;
  try {
    std::shared_ptr<core::ILocalData> loaded = co_await handleLocalDataService.Load(type);
    record = std::dynamic_pointer_cast<core::IUserData>(loaded);
    if (loaded && !record)
      throw std::bad_cast();
  } catch (...) {
    loading_.erase(name);
    load->TrySetException(std::current_exception());
    throw;
  }
  loading_.erase(name);
  userDataCache.emplace(name, record);
  load->TrySetResult(record);
  co_return record;
}

async::Task<> MasterDataManager::InitializeData() {
  if (isReady_.Status() == async::CompletionStatus::Succeeded)
    co_return;
  // Managers registered while the records are handed over, whose record is not loaded yet.
  std::vector<IInitializeDataOnStart*> registeredLate;
  try {
    userDataCache.clear();
    std::vector<async::Task<std::shared_ptr<core::IUserData>>> loads;
    loads.reserve(preloadUserDataTypes_.size());
    for (IInitializeDataOnStart* entry : preloadUserDataTypes_)
      loads.push_back(GetDataInternal(entry->GetDataType()));
    auto records = async::WhenAll(std::move(loads));
    auto blueprints = blueprintReaderManager.LoadBlueprint();
    co_await async::WhenAll(std::move(records), std::move(blueprints));

    // Managers over one type each get the same instance, in the order they registered. A
    // manager's OnDataLoaded may make another manager (appended here) or destroy one (its slot
    // emptied), so the list is walked by index.
    const std::size_t registeredBefore = preloadUserDataTypes_.size();
    handingOver_ = true;
    for (std::size_t i = 0; i < preloadUserDataTypes_.size(); ++i) {
      IInitializeDataOnStart* entry = preloadUserDataTypes_[i];
      if (entry == nullptr)
        continue;
      auto found = userDataCache.find(std::string(entry->GetDataType().Name()));
      if (found != userDataCache.end())
        entry->InitializeData(found->second);
      else if (i >= registeredBefore)
        registeredLate.push_back(entry);
    }
    handingOver_ = false;
    preloadUserDataTypes_.clear();
  } catch (...) {
    handingOver_ = false;
    std::erase(preloadUserDataTypes_, nullptr);
    engine::Debug::LogException(FailureText(std::current_exception()));
    isReady_.TrySetException(std::current_exception());
  }
  signalBus.Fire<core::MasterDataReadySignal>();
  isReady_.TrySetResult(true);
  if (isReady_.Status() == async::CompletionStatus::Succeeded) {
    for (IInitializeDataOnStart* entry : registeredLate)
      DeliverLater(*entry, entry->DataLifetime()).Forget();
  }
}

void MasterDataManager::RegisterPreloadUserData(IInitializeDataOnStart& initializeDataOnStart) {
  if (isReady_.Status() != async::CompletionStatus::Succeeded) {
    preloadUserDataTypes_.push_back(&initializeDataOnStart);
    return;
  }
  DeliverLater(initializeDataOnStart, initializeDataOnStart.DataLifetime()).Forget();
}

void MasterDataManager::UnregisterPreloadUserData(
    const IInitializeDataOnStart& initializeDataOnStart) {
  auto it =
      std::find(preloadUserDataTypes_.begin(), preloadUserDataTypes_.end(), &initializeDataOnStart);
  if (it == preloadUserDataTypes_.end())
    return;
  if (handingOver_)
    *it = nullptr;
  else
    preloadUserDataTypes_.erase(it);
}

async::Task<> MasterDataManager::DeliverLater(IInitializeDataOnStart& target,
                                              CancellationToken lifetime) {
  // Never inside the manager's own constructor: its record type is asked for (a subclass may
  // name its own) and handed over from the next frame on.
  co_await async::NextFrame(lifetime);
  std::shared_ptr<core::IUserData> record = co_await GetDataInternal(target.GetDataType());
  if (lifetime.IsCancelled())
    co_return;
  target.InitializeData(std::move(record));
}

}  // namespace zorrel::data
