// Document fields that hold a shared asset (a sprite, material, clip, texture or mesh): written
// as { "asset": "key" } and looked up in the run's catalogues, or null for none. A copy shares
// the asset.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldValue.h"

namespace zorrel::engine {

template <class T>
struct FieldValue<std::shared_ptr<T>> {
  static void Read(const serial::Json& j, std::shared_ptr<T>& out, FieldContext& context) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) {
      context.Fail("expected { \"asset\": \"key\" } or null");
    }
    const std::string key = j["asset"].get<std::string>();
    std::any asset = context.ResolveAsset(key, typeid(std::shared_ptr<T>));
    if (auto* value = std::any_cast<std::shared_ptr<T>>(&asset)) {
      out = *value;
      return;
    }
    context.Fail("asset '" + key + "' is missing or of another type");
  }
  static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const CloneMap&) {
    to = from;
  }
};

}  // namespace zorrel::engine
