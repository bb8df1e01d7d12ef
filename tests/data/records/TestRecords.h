// Small saved records for the store's tests: one with first-run defaults and a polymorphic list,
// one more for the order of save-all, and a class that is not a saved record.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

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

// A preference file of the running test's own (tests run side by side in separate processes).
inline std::filesystem::path TestPrefsFile() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::filesystem::path(::testing::TempDir()) /
         (std::string(info->test_suite_name()) + "." + info->name() + "." +
          std::to_string(getpid()) + ".prefs");
}

// Removes a preference file and what the store keeps beside it (backup, lock, files set aside).
inline void RemovePrefsFiles(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  std::error_code error;
  std::vector<std::filesystem::path> found;  // gathered first: removing while listing skips
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
    if (entry.path().filename().string().starts_with(name))
      found.push_back(entry.path());
  }
  for (const auto& path : found)
    std::filesystem::remove(path, error);
}

}  // namespace zorrel::data
