// The animator's controller as a document field: inline ({ "parameters": [...], "layers": [...] })
// or by catalogue key ({ "asset": "key" }); copies share it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/engine/FieldValue.h"

namespace zorrel::engine {

// Reads two animator fields from JSON: a shared controller and a list of humanoid bones with their
// paths. A controller comes from null (an empty pointer), from a catalogue key through the
// context, or from an inline object read into a new controller. The bones are read pair by pair,
// each name looked up and each path checked before it is stored. Bad input goes to context.Fail,
// and the lines after each check rely on that call not returning. Copy hands over the same
// controller pointer but duplicates the bone list.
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
      // std::any_cast matches the exact type, so a catalogue entry held as a pointer to a
      // non-const controller needs a request of its own; it converts to the const pointer on
      // assignment.
      std::any owned =
          context.ResolveAsset(key, typeid(std::shared_ptr<animation::AnimatorController>));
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

// The humanoid bones as an object of bone name to path below the animator:
// { "LeftHand": "Armature/LeftHand", "LeftFoot": "Armature/LeftFoot" }.
template <>
struct FieldValue<std::vector<std::pair<animation::HumanBodyBones, std::string>>> {
  using Bones = std::vector<std::pair<animation::HumanBodyBones, std::string>>;
  static void Read(const serial::Json& j, Bones& out, FieldContext& context) {
    if (!j.is_object())
      context.Fail("expected an object of bone name to path");
    // A second read into the same field replaces the bones instead of adding to them.
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      animation::HumanBodyBones bone{};
      if (!animation::HumanBodyBoneFromName(it.key(), bone))
        context.Fail("'" + it.key() + "' is not a humanoid bone");
      if (!it.value().is_string() || it.value().get<std::string>().empty())
        context.Fail("bone '" + it.key() + "' needs a path below the animator");
      out.emplace_back(bone, it.value().get<std::string>());
    }
  }
  static void Copy(const Bones& from, Bones& to, const CloneMap&) { to = from; }
};

}  // namespace zorrel::engine
