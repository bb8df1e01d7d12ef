// Pre-fills pools for a list of templates, when its object is created, just before its first
// frame, or when asked. The list is set on the scene object's template: a document entry
// { "type": "StartupPool", "fields": { "startupPoolMode": "BeforeFirstFrame",
//   "startupPools": [ { "size": 4, "prefab": { "asset": "Customer" } } ] } }
// names each template by catalogue key ({ "asset": key }) or by path in the document ({ "ref" }).
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::core {

class StartupPool final : public engine::Component {
 public:
  enum class StartupPoolMode : int { WhenCreated = 0, BeforeFirstFrame = 1, CallManually = 2 };
  struct StartupPoolModel {
    int size = 0;
    engine::Ref<engine::GameObject> prefab;
  };

  StartupPoolMode startupPoolMode = StartupPoolMode::WhenCreated;
  std::vector<StartupPoolModel> startupPools;
  bool startupPoolsCreated = false;

  // Once only, also when the list is empty.
  void CreateStartupPools();

  void Awake() override;
  void Start() override;
};
ZORREL_REFLECT_ENUM(StartupPool::StartupPoolMode, WhenCreated, BeforeFirstFrame, CallManually)
using StartupPoolModel = StartupPool::StartupPoolModel;
ZORREL_REFLECT(StartupPoolModel, size, prefab)

// The template of a model as a document gives it: { "asset": key } from the catalogue, or a
// { "ref": path } in the same document, or null.
engine::GameObject* StartupPoolTemplate(std::string_view key);

}  // namespace zorrel::core

namespace zorrel::engine {
template <>
struct FieldValue<core::StartupPool::StartupPoolModel> {
  using Model = core::StartupPool::StartupPoolModel;
  static void Read(const serial::Json& j, Model& out, FieldContext& context) {
    if (!j.is_object())
      context.Fail("a startup pool is { \"size\": n, \"prefab\": template }");
    if (const auto size = j.find("size"); size != j.end()) {
      if (!size->is_number_integer())
        context.Fail("\"size\" must be a whole number");
      out.size = size->get<int>();
    }
    const auto prefab = j.find("prefab");
    if (prefab == j.end())
      return;
    if (prefab->is_object() && prefab->contains("asset") && (*prefab)["asset"].is_string()) {
      const std::string key = (*prefab)["asset"].get<std::string>();
      out.prefab = core::StartupPoolTemplate(key);
      if (!out.prefab)
        context.Fail("no template has the key '" + key + "'");
      return;
    }
    FieldValue<Ref<GameObject>>::Read(*prefab, out.prefab, context);
  }
  static void Copy(const Model& from, Model& to, const CloneMap& map) {
    to.size = from.size;
    FieldValue<Ref<GameObject>>::Copy(from.prefab, to.prefab, map);
  }
};
}  // namespace zorrel::engine

namespace zorrel::core {
ZORREL_REFLECT(StartupPool, startupPoolMode, startupPools)

inline const bool kStartupPoolRegistered =
    (engine::ComponentRegistry::Global().Register<StartupPool>("StartupPool"), true);
}  // namespace zorrel::core
