// The base of every manager that owns one saved record type: it registers with the master data
// manager when it is made, gets its record once loaded (in Data) and reacts in OnDataLoaded.
#pragma once

#include <memory>

#include "data/master/IInitializeDataOnStart.h"
#include "data/master/MasterDataManager.h"

namespace zorrel::data {

template <class TData>
class BaseDataManager : public IInitializeDataOnStart {
 public:
  explicit BaseDataManager(data::MasterDataManager& masterDataManager)
      : MasterDataManager(masterDataManager) {
    masterDataManager.RegisterPreloadUserData(*this);
  }
  ~BaseDataManager() override {
    lifetime_.Cancel();
    MasterDataManager.UnregisterPreloadUserData(*this);
  }

  const reflect::TypeInfo& GetDataType() const override { return reflect::TypeOf<TData>(); }

  // A record of another type is ignored without a message.
  void InitializeData(std::shared_ptr<core::IUserData> userData) override {
    auto typed = std::dynamic_pointer_cast<TData>(userData);
    if (!typed)
      return;
    Data_ = std::move(typed);
    OnDataLoaded();
  }
  CancellationToken DataLifetime() const override { return lifetime_.Token(); }

  // Empty until the record has been handed over.
  const std::shared_ptr<TData>& Data() const { return Data_; }

 protected:
  // Overrides call the base first, then react to their record.
  virtual void OnDataLoaded() {}

  data::MasterDataManager& MasterDataManager;

 private:
  std::shared_ptr<TData> Data_;
  CancellationSource lifetime_;
};

}  // namespace zorrel::data
