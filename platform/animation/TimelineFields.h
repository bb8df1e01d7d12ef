// The timeline player's document fields: its timeline by catalogue key ({ "asset": "key" }) and
// its bindings as an object of track name to a reference into the same document:
// { "Counter": { "ref": "HUD/Count", "component": "Text" }, "Door": { "ref": "Door" } }.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Timeline.h"
#include "platform/engine/FieldValue.h"

namespace zorrel::engine {

template <>
struct FieldValue<std::shared_ptr<animation::TimelineAsset>> {
  using Ptr = std::shared_ptr<animation::TimelineAsset>;
  static void Read(const serial::Json& j, Ptr& out, FieldContext& context) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string())
      context.Fail("expected { \"asset\": \"key\" }");
    const std::string key = j["asset"].get<std::string>();
    std::any asset = context.ResolveAsset(key, typeid(Ptr));
    if (auto* value = std::any_cast<Ptr>(&asset)) {
      out = *value;
      return;
    }
    context.Fail("asset '" + key + "' is missing or is not a timeline");
  }
  static void Copy(const Ptr& from, Ptr& to, const CloneMap&) { to = from; }
};

template <>
struct FieldValue<std::vector<animation::TimelineBinding>> {
  using Bindings = std::vector<animation::TimelineBinding>;
  static void Read(const serial::Json& j, Bindings& out, FieldContext& context) {
    if (!j.is_object())
      context.Fail("expected an object of track name to { \"ref\": \"Path\" }");
    out.clear();
    // References resolve once every object exists, into the elements: the list must not move.
    out.resize(j.size());
    std::size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      animation::TimelineBinding* binding = &out[i];
      binding->track = it.key();
      if (!it.value().is_object() || !it.value().contains("ref"))
        context.Fail("track '" + it.key() + "': expected { \"ref\": \"Path\" }");
      FieldContext* where = &context;
      context.DeferRef(it.value(), [binding, where](GameObject& target, std::string_view type) {
        if (type.empty()) {
          binding->object = Ref<Object>(&target);
          return;
        }
        Component* component = detail::FindComponentByTypeName(target, type);
        if (component == nullptr)
          where->Fail("the object '" + target.name() + "' has no " + std::string(type));
        binding->object = Ref<Object>(component);
      });
    }
  }
  static void Copy(const Bindings& from, Bindings& to, const CloneMap& map) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
      to[i].track = from[i].track;
      to[i].object = map.Remap(from[i].object);
    }
  }
};

}  // namespace zorrel::engine
