#include "data/records/BaseHandleLocalDataServices.h"

#include "core/logging/ILogService.h"
#include "platform/serial/Json.h"

namespace zorrel::data {
namespace {
const render::Color kGreen{0, 1, 0, 1};
}

BaseHandleLocalDataServices::BaseHandleLocalDataServices(core::ILogService& log)
    : logService(log) {}

std::string BaseHandleLocalDataServices::KeyOf(const reflect::TypeInfo& type) {
  return std::string(UserDataPrefix) + std::string(type.Name());
}

void BaseHandleLocalDataServices::LogGreen(std::string_view text) {
  logService.LogWithColor(text, kGreen);
}

std::shared_ptr<ILocalData>* BaseHandleLocalDataServices::Cached(const std::string& key) {
  auto it = cacheIndex_.find(key);
  return it == cacheIndex_.end() ? nullptr : &localDataCache[it->second].second;
}

void BaseHandleLocalDataServices::Remember(const std::string& key,
                                           std::shared_ptr<ILocalData> record) {
  if (std::shared_ptr<ILocalData>* cached = Cached(key)) {
    *cached = std::move(record);
    return;
  }
  cacheIndex_.emplace(key, localDataCache.size());
  localDataCache.emplace_back(key, std::move(record));
}

std::string BaseHandleLocalDataServices::Serialize(const ILocalData* record) {
  if (record == nullptr)
    return "null";
  return serial::ToJsonText(*record);
}

std::shared_ptr<ILocalData> BaseHandleLocalDataServices::InternalLoad(
    const std::string& key, const std::string& json, const reflect::TypeInfo& type) {
  if (std::shared_ptr<ILocalData>* cached = Cached(key))
    return *cached;

  const reflect::TypeInfo& localData = reflect::TypeOf<ILocalData>();
  std::shared_ptr<ILocalData> record;
  if (json.empty()) {
    if (type.IsAssignableTo(localData) && type.CanCreate())
      record = type.Create<ILocalData>();
  } else {
    try {
      const serial::Json parsed = serial::ParseJson(json, key);
      if (parsed.is_object() && type.IsAssignableTo(localData)) {
        serial::ReadContext context;
        record = serial::CreateObject<ILocalData>(parsed, type, context);
      }
    } catch (...) {
      unreadable_.insert(key);
      throw;
    }
  }
  if (!record)
    logService.Error("Failed to load data " + key);
  unreadable_.erase(key);
  Remember(key, record);
  if (record && json.empty())
    record->Init();
  LogGreen("Loaded " + key);
  return record;
}

async::Task<std::shared_ptr<ILocalData>> BaseHandleLocalDataServices::Load(
    const reflect::TypeInfo& type) {
  const std::string key = KeyOf(type);
  if (std::shared_ptr<ILocalData>* cached = Cached(key))
    co_return *cached;
  const std::string text = co_await LoadJson(key);
  co_return InternalLoad(key, text, type);
}

async::Task<std::vector<std::shared_ptr<ILocalData>>> BaseHandleLocalDataServices::Load(
    const std::vector<const reflect::TypeInfo*>& types) {
  std::vector<std::string> keys;
  keys.reserve(types.size());
  for (const reflect::TypeInfo* type : types)
    keys.push_back(KeyOf(*type));
  const std::vector<std::string> texts = co_await LoadJsons(keys);
  std::vector<std::shared_ptr<ILocalData>> records;
  records.reserve(types.size());
  for (std::size_t i = 0; i < types.size(); ++i)
    records.push_back(InternalLoad(keys[i], texts[i], *types[i]));
  co_return records;
}

async::Task<> BaseHandleLocalDataServices::Save(const reflect::TypeInfo& type,
                                                std::shared_ptr<ILocalData> data, bool force) {
  const std::string key = KeyOf(type);
  Remember(key, data);
  if (force) {
    // Written on purpose: this record replaces whatever could not be read before.
    unreadable_.erase(key);
    co_await SaveJson(key, Serialize(data.get()));
    LogGreen("Saved " + key);
  }
}

async::Task<> BaseHandleLocalDataServices::SaveAll() {
  std::vector<std::pair<std::string, std::string>> values;
  values.reserve(localDataCache.size());
  // Serialize everything first: a failure ends the save-all before anything is written.
  for (const auto& [key, record] : localDataCache) {
    if (unreadable_.contains(key)) {
      logService.Warning("Kept unreadable saved data " + key);
      continue;
    }
    LogGreen("Saved " + key);
    values.emplace_back(key, Serialize(record.get()));
  }
  co_await SaveJsons(std::move(values));
  LogGreen("Saved all data");
}

async::Task<> BaseHandleLocalDataServices::DeleteAll() {
  localDataCache.clear();
  cacheIndex_.clear();
  unreadable_.clear();
  co_await SaveAll();
}

}  // namespace zorrel::data
