// The animator's controller as a document field: inline ({ "parameters": [...], "layers": [...] })
// or by catalogue key ({ "asset": "key" }); copies share it.
#pragma once

#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/engine/FieldValue.h"

namespace zorrel::engine {

template <>
struct FieldValue<std::shared_ptr<const animation::AnimatorController>> {
  using Ptr = std::shared_ptr<const animation::AnimatorController>;
  static void Read(const serial::Json& j, Ptr& out, FieldContext& context) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (j.is_object() && j.contains("asset")) {
      if (!j["asset"].is_string())
        context.Fail("expected { \"asset\": \"key\" }");
      const std::string key = j["asset"].get<std::string>();
      std::any asset = context.ResolveAsset(key, typeid(Ptr));
      if (auto* value = std::any_cast<Ptr>(&asset)) {
        out = *value;
        return;
      }
      std::any owned = context.ResolveAsset(key, typeid(std::shared_ptr<animation::AnimatorController>));
      if (auto* value = std::any_cast<std::shared_ptr<animation::AnimatorController>>(&owned)) {
        out = *value;
        return;
      }
      context.Fail("asset '" + key + "' is missing or is not an animator controller");
    }
    auto controller = std::make_shared<animation::AnimatorController>();
    FieldValue<animation::AnimatorController>::Read(j, *controller, context);
    out = std::move(controller);
  }
  static void Copy(const Ptr& from, Ptr& to, const CloneMap&) { to = from; }
};

}  // namespace zorrel::engine
