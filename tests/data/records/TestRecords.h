// Small saved records for the store's tests: one with first-run defaults and a polymorphic list,
// one more for the order of save-all, and a class that is not a saved record.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/records/LocalData.h"

namespace zorrel::data {

class IRecordReward {
 public:
  virtual ~IRecordReward() = default;
};
ZORREL_REFLECT_CLASS(IRecordReward, (reflect::Abstract))

class RecordCoinReward final : public IRecordReward {
 public:
  int Amount = 0;
};
ZORREL_REFLECT_CLASS(RecordCoinReward, (reflect::Interfaces<IRecordReward>), Amount)

class PiggyBankData final : public core::ILocalData, public core::IUserData {
 public:
  int Coins = 0;
  std::map<std::string, int> Items;
  std::vector<std::shared_ptr<IRecordReward>> Rewards;
  int inits = 0;
  void Init() override {
    Coins = 50;
    ++inits;
  }
};
ZORREL_REFLECT_CLASS(PiggyBankData, (reflect::Interfaces<core::ILocalData, core::IUserData>), Coins,
                     Items, Rewards)

class ShelfData final : public core::ILocalData, public core::IUserData {
 public:
  int Slots = 3;
};
ZORREL_REFLECT_CLASS(ShelfData, (reflect::Interfaces<core::ILocalData, core::IUserData>), Slots)

// Handed to data managers but never stored.
class SessionNotes final : public core::IUserData {
 public:
  int Notes = 0;
};
ZORREL_REFLECT_CLASS(SessionNotes, (reflect::Interfaces<core::IUserData>), Notes)

}  // namespace zorrel::data
