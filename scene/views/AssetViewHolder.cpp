/*
 * Hands out pooled views through whichever holder is current. Awake claims the place of current
 * holder and OnDestroy gives it up; in between, the static creators look the holder up, get or
 * make the matching pool through PoolOf and take a copy from it. Initialise only prepares some
 * pools early, so a creator also works before it. The storage holders go their own way, with a
 * template made on the spot when none is configured.
 */
#include "scene/views/AssetViewHolder.h"

#include <string>

#include <fmt/format.h>

#include "core/template/pools/Pool.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/Navigation.h"
#include "scene/points/PurchaseAreaAdTrigger.h"
#include "scene/points/PurchaseAreaBehaviour.h"
#include "scene/tables/TableZoneAdButtonBehaviour.h"
#include "stations/indicators/WaitingIndicatorBehaviour.h"

namespace zorrel::scene {

namespace {
// Kept in the engine host instead of a static variable, so the current holder belongs to the host
// that is current.
struct AssetViewHolderState {
  engine::Ref<AssetViewHolder> current;
};
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<AssetViewHolder>(), true);

AssetViewHolderState& State() {
  return engine::Host::Current().Get<AssetViewHolderState>();
}

// A holder whose destruction is under way no longer counts as the run's.
bool IsLeaving(const AssetViewHolder& holder) {
  return holder.IsDestroying() || holder.gameObject().IsDestroying();
}
}  // namespace

AssetViewHolder::AssetViewHolder() = default;
AssetViewHolder::~AssetViewHolder() = default;

AssetViewHolder* AssetViewHolder::Current() {
  return State().current.Get();
}

void AssetViewHolder::Awake() {
  AssetViewHolder* current = State().current.Get();
  // A holder already being destroyed may be replaced, which lets a new scene's holder wake before
  // the old one's OnDestroy has run. Without that test the new holder would destroy itself and
  // leave the run with none.
  if (current != nullptr && current != this && !IsLeaving(*current)) {
    engine::Debug::LogWarning(fmt::format(
        "[AssetViewHolder] {0} is a second view holder and destroys itself", gameObject().name()));
    engine::Object::Destroy(&gameObject());
    return;
  }
  State().current = this;
}

void AssetViewHolder::OnDestroy() {
  // Clears the place only if this holder still has it. A rejected second holder, or an old one
  // already replaced, would otherwise wipe out the valid holder on its way out.
  if (State().current.Get() == this)
    State().current = nullptr;
}

void AssetViewHolder::Initialise() {
  // The null tests here keep PoolOf from logging an error for a template that is not set; the
  // error then appears only when a creator asks for such a view.
  if (tableAreaPurchaseZoneObject != nullptr)
    PoolOf(tableAreaPurchaseZonePool_, tableAreaPurchaseZoneObject, 0, "table-area pad");
  if (tableAreaAdButtonObject != nullptr)
    PoolOf(tableAreaAdButtonPool_, tableAreaAdButtonObject, 0, "table-zone ad button");
  if (purchaseAreaAdTriggerObject != nullptr)
    PoolOf(purchaseAreaAdTriggerPool_, purchaseAreaAdTriggerObject, 0, "pad ad trigger");
  if (waitingIndicatorObject != nullptr)
    PoolOf(waitingIndicatorPool_, waitingIndicatorObject, 1, "waiting indicator");
}

void AssetViewHolder::Unload() {
  for (std::unique_ptr<core::Pool>* pool :
       {&purchaseZonePool_, &tablePurchaseZonePool_, &tableAreaPurchaseZonePool_,
        &tableAreaAdButtonPool_, &purchaseAreaAdTriggerPool_, &waitingIndicatorPool_,
        &storageHolderPool_}) {
    // Pools are made on demand, so one that was never needed is still null. The pools themselves
    // are kept and can serve again afterwards.
    if (*pool)
      (*pool)->ReturnToPoolEverything(true);
  }
}

// The first successful call fixes the pool: later calls return it and ignore their prefab and
// start size. A failed call stores nothing, so each further call without a template logs again,
// and a template set later is still picked up.
core::Pool* AssetViewHolder::PoolOf(std::unique_ptr<core::Pool>& pool, engine::GameObject* prefab,
                                    int startSize, std::string_view what) {
  if (pool)
    return pool.get();
  if (prefab == nullptr) {
    engine::Debug::LogError(
        fmt::format("[AssetViewHolder] No {0} template: no {0} pool is made", what));
    return nullptr;
  }
  pool = std::make_unique<core::Pool>(
      core::PoolSettings(prefab->name(), prefab, startSize, true, &transform()));
  return pool.get();
}

// The member pointers name which pool and template to use before a holder is known, so a static
// creator can apply them to the current one. Each step passes null on: no holder, no pool or no
// copy ends in nullptr.
template <class T>
T* AssetViewHolder::TakeFromCurrent(std::unique_ptr<core::Pool> AssetViewHolder::*pool,
                                    engine::GameObject* AssetViewHolder::*prefab,
                                    std::string_view what) {
  AssetViewHolder* holder = Current();
  core::Pool* from =
      holder != nullptr ? holder->PoolOf(holder->*pool, holder->*prefab, 0, what) : nullptr;
  engine::GameObject* taken = from != nullptr ? from->GetPooledObject(true) : nullptr;
  return taken != nullptr ? taken->GetComponent<T>() : nullptr;
}

PurchaseAreaBehaviour* AssetViewHolder::CreatePurchaseZone() {
  return TakeFromCurrent<PurchaseAreaBehaviour>(&AssetViewHolder::purchaseZonePool_,
                                                &AssetViewHolder::purchaseZoneObject, "zone pad");
}

PurchaseAreaBehaviour* AssetViewHolder::CreateTablePurchaseZone() {
  return TakeFromCurrent<PurchaseAreaBehaviour>(&AssetViewHolder::tablePurchaseZonePool_,
                                                &AssetViewHolder::tablePurchaseZoneObject,
                                                "point pad");
}

PurchaseAreaBehaviour* AssetViewHolder::CreateTableAreaPurchaseZone() {
  return TakeFromCurrent<PurchaseAreaBehaviour>(&AssetViewHolder::tableAreaPurchaseZonePool_,
                                                &AssetViewHolder::tableAreaPurchaseZoneObject,
                                                "table-area pad");
}

TableZoneAdButtonBehaviour* AssetViewHolder::CreateTableZoneAdButton() {
  return TakeFromCurrent<TableZoneAdButtonBehaviour>(&AssetViewHolder::tableAreaAdButtonPool_,
                                                     &AssetViewHolder::tableAreaAdButtonObject,
                                                     "table-zone ad button");
}

PurchaseAreaAdTrigger* AssetViewHolder::CreatePurchaseAreaAdTrigger() {
  return TakeFromCurrent<PurchaseAreaAdTrigger>(&AssetViewHolder::purchaseAreaAdTriggerPool_,
                                                &AssetViewHolder::purchaseAreaAdTriggerObject,
                                                "pad ad trigger");
}

// Does not use TakeFromCurrent, because the bar must be moved to its position before it is
// activated; otherwise it would become active at its old place. The start size of 1 matches
// Initialise, so the pool is the same whichever runs first.
stations::WaitingIndicatorBehaviour* AssetViewHolder::CreateWaitingIndicator(glm::vec3 position) {
  AssetViewHolder* holder = Current();
  core::Pool* pool = holder != nullptr
                         ? holder->PoolOf(holder->waitingIndicatorPool_,
                                          holder->waitingIndicatorObject, 1, "waiting indicator")
                         : nullptr;
  engine::GameObject* bar = pool != nullptr ? pool->GetPooledObject(false) : nullptr;
  if (bar == nullptr)
    return nullptr;
  bar->transform().SetPosition(position);
  bar->SetActive(true);
  return bar->GetComponent<stations::WaitingIndicatorBehaviour>();
}

// Returns a reference, so unlike PoolOf it cannot answer none and must find a template in every
// case. The pool belongs to this holder, and the reference must not be kept beyond it.
core::Pool& AssetViewHolder::StorageHolderPool() {
  if (!storageHolderPool_) {
    engine::GameObject* prefab = storageHolder;
    if (prefab == nullptr) {
      // Makes the fallback template only if there is none yet. It is switched off because it
      // serves as a model to copy, not as a holder in use.
      if (ownStorageHolder_.Get() == nullptr) {
        engine::GameObject& made = engine::GameObject::Create("Storage Holder", transform());
        made.SetActive(false);
        made.SetTag("Storage");
        ownStorageHolder_ = &made;
      }
      prefab = ownStorageHolder_.Get();
    }
    storageHolderPool_ = std::make_unique<core::Pool>(
        core::PoolSettings("StorageHolder", prefab, 1, true, &transform()));
  }
  return *storageHolderPool_;
}

}  // namespace zorrel::scene
