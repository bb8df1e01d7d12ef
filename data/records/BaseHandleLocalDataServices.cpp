#include "data/records/BaseHandleLocalDataServices.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "core/logging/ILogService.h"
#include "platform/engine/Host.h"
#include "platform/serial/Json.h"
#include "platform/storage/SetAside.h"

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

std::shared_ptr<core::ILocalData>* BaseHandleLocalDataServices::Cached(const std::string& key) {
  auto it = cacheIndex_.find(key);
  return it == cacheIndex_.end() ? nullptr : &localDataCache[it->second].second;
}

void BaseHandleLocalDataServices::Remember(const std::string& key,
                                           std::shared_ptr<core::ILocalData> record) {
  if (std::shared_ptr<core::ILocalData>* cached = Cached(key)) {
    *cached = std::move(record);
    return;
  }
  cacheIndex_.emplace(key, localDataCache.size());
  localDataCache.emplace_back(key, std::move(record));
}

void BaseHandleLocalDataServices::Serialize(const core::ILocalData* record, std::string& text) {
  if (record == nullptr) {
    text.assign("null");
    return;
  }
  serial::WriteContext context;
  serial::ToJsonText(*record, context, text);
}

std::shared_ptr<core::ILocalData> BaseHandleLocalDataServices::InternalLoad(
    const std::string& key, const std::string& json, const reflect::TypeInfo& type) {
  if (std::shared_ptr<core::ILocalData>* cached = Cached(key))
    return *cached;

  const reflect::TypeInfo& localData = reflect::TypeOf<core::ILocalData>();
  const bool creatable = type.IsAssignableTo(localData) && type.CanCreate();
  std::shared_ptr<core::ILocalData> record;
  bool fresh = json.empty();
  if (!fresh) {
    std::string fault;
    try {
      const serial::Json parsed = serial::ParseJson(json, key);
      if (!parsed.is_object()) {
        fault = "it is not a JSON object";
      } else if (creatable) {
        serial::ReadContext context;
        record = serial::CreateObject<core::ILocalData>(parsed, type, context);
      }
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& error) {
      fault = error.what();
    }
    if (!fault.empty()) {
      logService.Error(fmt::format(
          "Failed to load data {0}: {1}; its text is kept under {2} and the record starts afresh",
          key, fault, SetAside(key, json)));
      fresh = true;
    } else if (!record) {
      logService.Error("Failed to load data " + key + "; its text is kept under " +
                       SetAside(key, json));
    }
  }
  if (fresh && creatable)
    record = type.Create<core::ILocalData>();
  if (!record && fresh)
    logService.Error("Failed to load data " + key);
  Remember(key, record);
  if (record && fresh)
    record->Init();
  LogGreen("Loaded " + key);
  return record;
}

std::string BaseHandleLocalDataServices::SetAside(const std::string& key, const std::string& json) {
  const std::string base = key + std::string(UnreadableSuffix);
  std::vector<std::string> taken = StoredKeys(base);
  for (const auto& [pending, text] : setAside_)
    taken.push_back(pending);
  storage::SetAsidePlan plan =
      storage::PlanSetAside(base, engine::Host::Current().clock().UtcNow(), taken);
  for (std::string& old : plan.surplus) {
    logService.Log(fmt::format(
        "The oldest unreadable text of {0}, kept under {1}, is removed: only the newest {2} are "
        "kept",
        key, old, storage::kKeptSetAsides));
    const auto pending = std::find_if(setAside_.begin(), setAside_.end(),
                                      [&](const auto& entry) { return entry.first == old; });
    if (pending != setAside_.end()) {
      setAside_.erase(pending);
    } else {
      surplusSetAside_.push_back(std::move(old));
    }
  }
  setAside_.emplace_back(plan.name, json);
  return plan.name;
}

void BaseHandleLocalDataServices::RemoveSurplusSetAside() {
  if (surplusSetAside_.empty())
    return;
  RemoveKeys(surplusSetAside_);
  surplusSetAside_.clear();
}

async::Task<std::shared_ptr<core::ILocalData>> BaseHandleLocalDataServices::Load(
    const reflect::TypeInfo& type) {
  const std::string key = KeyOf(type);
  if (std::shared_ptr<core::ILocalData>* cached = Cached(key))
    co_return *cached;
  const std::string text = co_await LoadJson(key);
  co_return InternalLoad(key, text, type);
}

async::Task<std::vector<std::shared_ptr<core::ILocalData>>> BaseHandleLocalDataServices::Load(
    const std::vector<const reflect::TypeInfo*>& types) {
  std::vector<std::string> keys;
  keys.reserve(types.size());
  for (const reflect::TypeInfo* type : types)
    keys.push_back(KeyOf(*type));
  const std::vector<std::string> texts = co_await LoadJsons(keys);
  std::vector<std::shared_ptr<core::ILocalData>> records;
  records.reserve(types.size());
  for (std::size_t i = 0; i < types.size(); ++i)
    records.push_back(InternalLoad(keys[i], texts[i], *types[i]));
  co_return records;
}

async::Task<> BaseHandleLocalDataServices::Save(const reflect::TypeInfo& type,
                                                std::shared_ptr<core::ILocalData> data,
                                                bool force) {
  const std::string key = KeyOf(type);
  Remember(key, data);
  if (force) {
    std::string text;
    Serialize(data.get(), text);
    if (setAside_.empty()) {
      co_await SaveJson(key, std::move(text));
    } else {
      // An unreadable text reaches the disk no later than the record that replaces it.
      std::vector<std::pair<std::string, std::string>> values = setAside_;
      values.emplace_back(key, std::move(text));
      RemoveSurplusSetAside();
      co_await SaveJsons(values);
      setAside_.clear();
    }
    LogGreen("Saved " + key);
  }
}

async::Task<> BaseHandleLocalDataServices::SaveAll() {
  // The batch of the last save is written over: its keys and texts keep their storage, and the
  // store hands back the texts it replaced, so saving records that kept their size allocates
  // nothing. (A save that starts while another is still writing gets a batch of its own.)
  std::vector<std::pair<std::string, std::string>> values = std::move(batch_);
  values.resize(setAside_.size() + localDataCache.size());
  auto slot = values.begin();
  // Texts set aside go with the records that replace them, in the same flush.
  for (const auto& [key, text] : setAside_) {
    slot->first.assign(key);
    slot->second.assign(text);
    ++slot;
  }
  // Serialize everything first: a failure ends the save-all before anything is written.
  for (const auto& [key, record] : localDataCache) {
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), "Saved {}", key);
    LogGreen(std::string_view(line.data(), line.size()));
    slot->first.assign(key);
    Serialize(record.get(), slot->second);
    ++slot;
  }
  RemoveSurplusSetAside();
  co_await SaveJsons(values);
  setAside_.clear();
  batch_ = std::move(values);
  LogGreen("Saved all data");
}

async::Task<> BaseHandleLocalDataServices::DeleteAll() {
  localDataCache.clear();
  cacheIndex_.clear();
  setAside_.clear();
  surplusSetAside_.clear();
  co_await SaveAll();
}

}  // namespace zorrel::data
