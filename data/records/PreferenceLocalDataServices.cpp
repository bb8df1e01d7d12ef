/*
 * Turns the base store's reads and writes of record text into direct calls on a PreferenceStore
 * held by reference. The coroutine bodies touch the store without waiting, apart from DeleteAll,
 * which goes on to the base class.
 */
#include "data/records/PreferenceLocalDataServices.h"

#include "platform/storage/PreferenceStore.h"

namespace zorrel::data {

PreferenceLocalDataServices::PreferenceLocalDataServices(core::ILogService& logService,
                                                         storage::PreferenceStore& store)
    : BaseHandleLocalDataServices(logService), store_(store) {}

async::Task<> PreferenceLocalDataServices::SaveJson(std::string key, std::string json) {
  store_.SetString(key, std::move(json));
  store_.Flush();
  co_return;
}

async::Task<> PreferenceLocalDataServices::SaveJsons(
    std::vector<std::pair<std::string, std::string>>& values) {
  // The list is also the answer: each text is moved into the store and its slot takes what
  // ExchangeString returns, so afterwards the caller no longer finds its new texts there.
  for (auto& [key, json] : values)
    json = store_.ExchangeString(key, std::move(json));
  store_.Flush();
  co_return;
}

async::Task<std::string> PreferenceLocalDataServices::LoadJson(std::string key) {
  co_return store_.GetString(key);
}

async::Task<std::vector<std::string>> PreferenceLocalDataServices::LoadJsons(
    std::vector<std::string> keys) {
  std::vector<std::string> texts;
  texts.reserve(keys.size());
  for (const auto& key : keys)
    texts.push_back(store_.GetString(key));
  co_return texts;
}

std::vector<std::string> PreferenceLocalDataServices::StoredKeys(std::string_view prefix) const {
  std::vector<std::string> keys = store_.Keys();
  // An empty prefix keeps every key, since any string starts with it.
  std::erase_if(keys, [&](const std::string& key) { return !key.starts_with(prefix); });
  return keys;
}

void PreferenceLocalDataServices::RemoveKeys(const std::vector<std::string>& keys) {
  // Unlike the saves, this asks for no flush.
  for (const std::string& key : keys)
    store_.DeleteKey(key);
}

async::Task<> PreferenceLocalDataServices::DeleteAll() {
  store_.DeleteAll();
  co_await BaseHandleLocalDataServices::DeleteAll();
}

}  // namespace zorrel::data
