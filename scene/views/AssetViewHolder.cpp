#include "scene/views/AssetViewHolder.h"

#include <fmt/format.h>

#include "core/template/pools/Pool.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/navigation/Navigation.h"
#include "scene/points/PurchaseAreaBehaviour.h"
#include "stations/indicators/WaitingIndicatorBehaviour.h"

namespace zorrel::scene {

namespace {
struct AssetViewHolderState {
  engine::Ref<AssetViewHolder> current;
};
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global()
         .Register<AssetViewHolder>("AssetViewHolder")
         .Field("storageHolder", &AssetViewHolder::storageHolder)
         .Field("waitingIndicator", &AssetViewHolder::waitingIndicator)
         .Field("purchaseZoneObject", &AssetViewHolder::purchaseZoneObject)
         .Field("tablePurchaseZoneObject", &AssetViewHolder::tablePurchaseZoneObject)
         .Field("navMeshSurface", &AssetViewHolder::navMeshSurface)
         .Field("playerPrefab", &AssetViewHolder::playerPrefab),
     true);
}  // namespace

AssetViewHolder::AssetViewHolder() = default;
AssetViewHolder::~AssetViewHolder() = default;

AssetViewHolder* AssetViewHolder::Current() {
  return engine::Host::Current().Get<AssetViewHolderState>().current.Get();
}

// The pools are made on first use; the rest of the shared views come with the level's views.
void AssetViewHolder::Initialise() {}

void AssetViewHolder::Unload() {
  for (std::unique_ptr<core::Pool>* pool :
       {&purchaseZonePool_, &tablePurchaseZonePool_, &waitingIndicatorPool_, &storageHolderPool_}) {
    if (*pool)
      (*pool)->ReturnToPoolEverything(true);
  }
}

PurchaseAreaBehaviour* AssetViewHolder::CreatePurchaseZone() {
  AssetViewHolder* holder = Current();
  return holder != nullptr
             ? holder->TakePad(holder->purchaseZonePool_, holder->purchaseZoneObject, "ZonePad")
             : nullptr;
}

PurchaseAreaBehaviour* AssetViewHolder::CreateTablePurchaseZone() {
  AssetViewHolder* holder = Current();
  return holder != nullptr ? holder->TakePad(holder->tablePurchaseZonePool_,
                                             holder->tablePurchaseZoneObject, "PointPad")
                           : nullptr;
}

PurchaseAreaBehaviour* AssetViewHolder::TakePad(std::unique_ptr<core::Pool>& pool,
                                                engine::GameObject* pad, const char* name) {
  if (!pool) {
    if (pad == nullptr) {
      engine::Debug::LogError(
          fmt::format("[AssetViewHolder] No {0} template: no pad pool is made", name));
      return nullptr;
    }
    pool =
        std::make_unique<core::Pool>(core::PoolSettings(pad->name(), pad, 0, true, &transform()));
  }
  engine::GameObject* taken = pool->GetPooledObject(true);
  return taken != nullptr ? taken->GetComponent<PurchaseAreaBehaviour>() : nullptr;
}

void AssetViewHolder::Awake() {
  engine::Host::Current().Get<AssetViewHolderState>().current = this;
}

void AssetViewHolder::OnDestroy() {
  auto& state = engine::Host::Current().Get<AssetViewHolderState>();
  if (state.current.Get() == this)
    state.current = nullptr;
}

core::Pool& AssetViewHolder::StorageHolderPool() {
  if (!storageHolderPool_) {
    storageHolderPool_ = std::make_unique<core::Pool>(
        core::PoolSettings("StorageHolder", storageHolder, 10, true, &transform()));
  }
  return *storageHolderPool_;
}

stations::WaitingIndicatorBehaviour* AssetViewHolder::CreateWaitingIndicator(glm::vec3 position) {
  if (!waitingIndicatorPool_) {
    if (waitingIndicator == nullptr) {
      engine::Debug::LogError(
          "[AssetViewHolder] No waiting indicator template: no indicator pool is made");
      return nullptr;
    }
    waitingIndicatorPool_ = std::make_unique<core::Pool>(
        core::PoolSettings("WaitingIndicator", waitingIndicator, 2, true, &transform()));
  }
  engine::GameObject* bar = waitingIndicatorPool_->GetPooledObject(false);
  if (bar == nullptr)
    return nullptr;
  bar->transform().SetPosition(position);
  bar->SetActive(true);
  return bar->GetComponent<stations::WaitingIndicatorBehaviour>();
}

}  // namespace zorrel::scene
