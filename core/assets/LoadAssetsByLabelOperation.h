// Loads every asset of a label in one operation and registers the loads with the asset
// library under the assets' GUID keys (never their addresses), first as loading, then as
// loaded; the assets are not tied to any scene.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/Addressables.h"
#include "platform/async/Task.h"

namespace zorrel::core {

class LoadAssetsByLabelOperation final
    : public assets::AsyncOperationBase<std::vector<assets::AsyncOperationHandle>> {
 public:
  using Map = std::unordered_map<std::string, assets::AsyncOperationHandle>;
  // The library's own maps, shared (a null one is replaced by an empty map of the operation's).
  LoadAssetsByLabelOperation(Map* loadedDictionary, Map* loadingDictionary, std::string label);

  void Execute() override;
  static bool TryGetKeyLocationID(const assets::ResourceLocator& locator, const std::string& key,
                                  std::string& internalID);

 private:
  async::Task<> DoTask();

  std::string _label;
  Map ownLoaded_;
  Map ownLoading_;
  Map* _loadedDictionary;
  Map* _loadingDictionary;
};

}  // namespace zorrel::core
