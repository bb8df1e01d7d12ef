// The saved-record store: one JSON document per record type under "LD-" plus the type's short
// class name, an in-memory cache of one instance per key for the whole run (every holder of a
// record edits the same object), and the storage left to a subclass.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/records/IHandleLocalDataServices.h"

namespace zorrel::core {
class ILogService;
}

namespace zorrel::data {

class BaseHandleLocalDataServices : public IHandleLocalDataServices {
 public:
  static constexpr std::string_view UserDataPrefix = "LD-";
  // Between a record's key and the time and counter, in the key where a text that could not be
  // read as the record is kept ("LD-WalletData.unreadable-20261226T225033Z-1"); the newest few
  // of one record are kept (platform/storage/SetAside.h).
  static constexpr std::string_view UnreadableSuffix = ".unreadable-";

  explicit BaseHandleLocalDataServices(core::ILogService& logService);

  static std::string KeyOf(const reflect::TypeInfo& type);

  async::Task<> Save(const reflect::TypeInfo& type, std::shared_ptr<core::ILocalData> data,
                     bool force = false) override;
  async::Task<std::shared_ptr<core::ILocalData>> Load(const reflect::TypeInfo& type) override;
  async::Task<std::vector<std::shared_ptr<core::ILocalData>>> Load(
      const std::vector<const reflect::TypeInfo*>& types) override;
  async::Task<> SaveAll() override;
  async::Task<> DeleteAll() override;
  using IHandleLocalDataServices::Load;
  using IHandleLocalDataServices::Save;

  // The cached or newly built record of `key` (see Load). Text that is not the record (not
  // JSON, not an object, not of the record's layout) is set aside byte for byte under a key of
  // its own, logged, and written with the next save; the record starts from its defaults and
  // from then on saves as any other.
  std::shared_ptr<core::ILocalData> InternalLoad(const std::string& key, const std::string& json,
                                                 const reflect::TypeInfo& type);

  // Serializes a record the way the store writes it (compact; "null" for none), into `text`
  // (its storage reused where it is large enough).
  static void Serialize(const core::ILocalData* record, std::string& text);

 protected:
  // Writes every key's text. It may take the texts, leaving in their place whatever it gives
  // back (the text a key held before), whose storage the next save writes over.
  virtual async::Task<> SaveJsons(std::vector<std::pair<std::string, std::string>>& values) = 0;
  virtual async::Task<std::vector<std::string>> LoadJsons(std::vector<std::string> keys) = 0;
  virtual async::Task<> SaveJson(std::string key, std::string json) = 0;
  virtual async::Task<std::string> LoadJson(std::string key) = 0;
  // The stored keys that start with `prefix`.
  virtual std::vector<std::string> StoredKeys(std::string_view prefix) const = 0;
  // Removes stored keys; they leave the disk with the next write, which is the one that takes
  // the texts set aside in their place.
  virtual void RemoveKeys(const std::vector<std::string>& keys) = 0;

  core::ILogService& logService;

 private:
  void LogGreen(std::string_view text);
  std::shared_ptr<core::ILocalData>* Cached(const std::string& key);
  // Puts the record in the cache under `key`, in place of one held there.
  void Remember(const std::string& key, std::shared_ptr<core::ILocalData> record);
  // Keeps `json` for the next write under a key of its own, and marks the oldest texts set
  // aside for `key` beyond the bound for removal with that write; gives the new key.
  std::string SetAside(const std::string& key, const std::string& json);
  // Removes the set-aside texts past the bound from the store, just before the write that
  // takes the newer ones there.
  void RemoveSurplusSetAside();

  // In the order keys first entered the cache, which is the order save-all writes them.
  std::vector<std::pair<std::string, std::shared_ptr<core::ILocalData>>> localDataCache;
  // The keys and texts of the last save-all, kept for the next to write over.
  std::vector<std::pair<std::string, std::string>> batch_;
  std::unordered_map<std::string, std::size_t> cacheIndex_;
  // Texts that could not be read, under their own keys, until a write takes them to the store:
  // a record that a newer build or a repair could still read is never lost.
  std::vector<std::pair<std::string, std::string>> setAside_;
  // Stored keys of set-aside texts past the bound, removed with the next write.
  std::vector<std::string> surplusSetAside_;
};

}  // namespace zorrel::data
