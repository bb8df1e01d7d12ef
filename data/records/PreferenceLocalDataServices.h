// The saved-record store over the player's preference file: every text under its key, one flush
// per save-all, all answering at once.
#pragma once

#include "data/records/BaseHandleLocalDataServices.h"
#include "platform/di/Inject.h"

namespace zorrel::storage {
class PreferenceStore;
}

namespace zorrel::data {

class PreferenceLocalDataServices final : public BaseHandleLocalDataServices {
 public:
  using Inject = di::Inject<core::ILogService, storage::PreferenceStore>;
  PreferenceLocalDataServices(core::ILogService& logService, storage::PreferenceStore& store);

  // Deletes every key of the preference store (not only the saved records), then empties the
  // cache and flushes.
  async::Task<> DeleteAll() override;

 protected:
  async::Task<> SaveJsons(std::vector<std::pair<std::string, std::string>>& values) override;
  async::Task<std::vector<std::string>> LoadJsons(std::vector<std::string> keys) override;
  async::Task<> SaveJson(std::string key, std::string json) override;
  async::Task<std::string> LoadJson(std::string key) override;
  std::vector<std::string> StoredKeys(std::string_view prefix) const override;
  void RemoveKeys(const std::vector<std::string>& keys) override;

 private:
  storage::PreferenceStore& store_;
};

}  // namespace zorrel::data
