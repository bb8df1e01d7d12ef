#include "core/assets/LoadAssetsByLabelOperation.h"

#include <cctype>
#include <utility>
#include <vector>

namespace zorrel::core {
namespace {

// Catalogue GUIDs: 32 hex digits, or the 36-character form with dashes.
bool IsGuid(std::string_view text) {
  std::size_t digits = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isxdigit(static_cast<unsigned char>(c))) {
      ++digits;
    } else if (c != '-' || text.size() != 36 || (i != 8 && i != 13 && i != 18 && i != 23)) {
      return false;
    }
  }
  return digits == 32;
}

}  // namespace

LoadAssetsByLabelOperation::LoadAssetsByLabelOperation(Map* loadedDictionary,
                                                       Map* loadingDictionary, std::string label)
    : _label(std::move(label)),
      _loadedDictionary(loadedDictionary != nullptr ? loadedDictionary : &ownLoaded_),
      _loadingDictionary(loadingDictionary != nullptr ? loadingDictionary : &ownLoading_) {}

void LoadAssetsByLabelOperation::Execute() {
  DoTask().Forget();
}

bool LoadAssetsByLabelOperation::TryGetKeyLocationID(const assets::ResourceLocator& locator,
                                                     const std::string& key,
                                                     std::string& internalID) {
  internalID.clear();
  std::vector<assets::ResourceLocation> found;
  if (!locator.Locate(key, {}, found) || found.size() != 1)
    return false;
  internalID = found.front().internalId;
  return true;
}

async::Task<> LoadAssetsByLabelOperation::DoTask() {
  assets::Addressables& system = assets::Addressables::Current();
  auto locations = co_await system.LoadResourceLocationsAsync(_label).Task();

  std::unordered_map<std::string, assets::AsyncOperationHandle> started;
  auto loadedInternalIdDic =
      std::make_shared<std::unordered_map<std::string, assets::AsyncOperationHandle>>();
  std::vector<assets::AsyncOperationHandle> operationHandles;
  std::vector<Subscription> completions;
  for (const auto& location : *locations) {
    // Any engine object: the asset's own type.
    assets::AsyncOperationHandle handle(system.StartLoad(location.primaryKey, typeid(void)));
    operationHandles.push_back(handle);
    started.try_emplace(location.internalId, handle);
    completions.push_back(handle.OnCompleted(
        [loadedInternalIdDic, id = location.internalId](assets::AsyncOperationHandle done) {
          loadedInternalIdDic->try_emplace(id, done);
        }));
  }

  // The GUID keys of the label's assets, found once: they are registered as loading now and as
  // loaded when the loads are over.
  std::vector<std::pair<std::string, std::string>> guidKeys;  // (GUID key, internal id)
  std::string internalID;
  for (const auto& locator : system.ResourceLocators()) {
    for (const auto& key : locator.Keys()) {
      if (!IsGuid(key) || !TryGetKeyLocationID(locator, key, internalID))
        continue;
      auto it = started.find(internalID);
      if (it == started.end())
        continue;
      guidKeys.emplace_back(key, internalID);
      if (!_loadingDictionary->contains(key))
        (*_loadingDictionary)[key] = it->second;
    }
  }

  for (const auto& handle : operationHandles) {
    if (!handle.IsDone()) {
      try {
        co_await handle.Task();
      } catch (const std::exception&) {
        // A failed asset stays in the list with its failed handle.
      }
    }
  }

  for (const auto& [key, id] : guidKeys) {
    auto it = loadedInternalIdDic->find(id);
    if (it == loadedInternalIdDic->end())
      continue;
    _loadingDictionary->erase(key);
    // A failed asset is forgotten, as the library forgets its own failed loads, so a later
    // request for its key tries again.
    if (it->second.Status() == assets::AsyncOperationStatus::Succeeded)
      _loadedDictionary->try_emplace(key, it->second);
  }
  // The label's load fails when any of its assets failed; the handles are there all the same.
  std::string firstError;
  for (const auto& handle : operationHandles) {
    if (handle.Status() == assets::AsyncOperationStatus::Failed && firstError.empty()) {
      firstError = handle.OperationException().empty() ? "an asset of the label failed"
                                                       : handle.OperationException();
    }
  }
  Complete(std::make_shared<std::vector<assets::AsyncOperationHandle>>(std::move(operationHandles)),
           firstError.empty(), firstError);
}

}  // namespace zorrel::core
