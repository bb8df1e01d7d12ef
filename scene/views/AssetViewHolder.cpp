#include "scene/views/AssetViewHolder.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Host.h"

namespace zorrel::scene {

namespace {
struct AssetViewHolderState {
  engine::Ref<AssetViewHolder> current;
};
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<AssetViewHolder>("AssetViewHolder"), true);
}  // namespace

AssetViewHolder::AssetViewHolder() = default;
AssetViewHolder::~AssetViewHolder() = default;

AssetViewHolder* AssetViewHolder::Current() {
  return engine::Host::Current().Get<AssetViewHolderState>().current.Get();
}

// The shared views come with the level's views; until then there is nothing to pool.
void AssetViewHolder::Initialise() {}

void AssetViewHolder::Unload() {}

void AssetViewHolder::Awake() {
  engine::Host::Current().Get<AssetViewHolderState>().current = this;
}

void AssetViewHolder::OnDestroy() {
  auto& state = engine::Host::Current().Get<AssetViewHolderState>();
  if (state.current.Get() == this)
    state.current = nullptr;
}

}  // namespace zorrel::scene
