// The asset library and object pools of a test run, with templates served by key: what a
// service that spawns pooled copies (sound sources, loading icons) needs around it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/assets/GameAssets.h"
#include "core/pools/ObjectPoolManager.h"
#include "platform/assets/Addressables.h"
#include "platform/di/Container.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/serial/Json.h"

namespace zorrel::testing {

struct PooledAssets {
  di::Container container;
  core::GameAssets library;
  core::ObjectPoolManager pools{library, container};

  // A template of one object carrying a component of `componentType`, reachable by `key`.
  void ServeTemplate(const std::string& key, const std::string& componentType) {
    templates_[key] = serial::Json{
        {"name", key}, {"objects", {{{"name", key}, {"components", {{{"type", componentType}}}}}}}};
    engine::SceneDocuments::Current().SetTemplateSource(
        [this](std::string_view wanted) -> std::optional<serial::Json> {
          auto found = templates_.find(std::string(wanted));
          if (found == templates_.end())
            return std::nullopt;
          return found->second;
        });
    assets::Addressables::Current().AddEntry({key, "", "GameObject", {}, serial::Json::object()});
  }

 private:
  std::map<std::string, serial::Json> templates_;
};

}  // namespace zorrel::testing
