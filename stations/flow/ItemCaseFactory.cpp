/*
 * Builds a storage case in a coroutine: it checks the catalogue, takes a holder from the shared
 * pool, awaits the spawned view and then joins both with the item's records. A failed check is
 * logged and ends in null, after whatever was already taken has been switched off. Callers must
 * handle null, and cancellation reaches them as an exception.
 */
#include "stations/flow/ItemCaseFactory.h"

#include <exception>

#include <fmt/format.h>

#include "core/template/pools/Pool.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/items/ItemController.h"
#include "scene/views/AssetViewHolder.h"

namespace zorrel::stations {

async::Task<std::unique_ptr<world::ItemStorageCase>> MakeItemStorageCase(
    scene::ItemController* items, std::string type, std::string prefix, std::string owner) {
  if (items == nullptr) {
    engine::Debug::LogError(
        fmt::format("[{0}] {1} has no item catalogue; no {2} made", prefix, owner, type));
    co_return nullptr;
  }
  if (!items->HasItemRecord(type)) {
    engine::Debug::LogError(fmt::format("[{0}] {1}: no item {2}", prefix, owner, type));
    co_return nullptr;
  }
  const scene::ItemRecord& record = items->GetItemRecord(type);
  const scene::ItemReplacementRecord* look = items->GetItemCurrentLevelRecord(type);
  scene::AssetViewHolder* views = scene::AssetViewHolder::Current();
  engine::GameObject* holder =
      views != nullptr ? views->StorageHolderPool().GetPooledObject(true) : nullptr;
  // The holder is taken before look is checked, so a missing look has to give it back here.
  if (holder == nullptr || look == nullptr) {
    if (holder != nullptr)
      holder->SetActive(false);
    engine::Debug::LogError(
        fmt::format("[{0}] {1}: no storage holder or look for {2}", prefix, owner, type));
    co_return nullptr;
  }
  // The holder can be destroyed during the await, so it is kept as a weak reference and read again
  // afterwards.
  engine::Ref<engine::GameObject> holderRef(holder);
  engine::GameObject* view = nullptr;
  // Stays in the log when the spawn gives no view without throwing, or when the holder is gone.
  std::string failure = "no view";
  try {
    auto spawn = items->SpawnItemObject(type);
    view = co_await spawn;
  } catch (const async::Canceled&) {
    throw;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  holder = holderRef.Get();
  if (view == nullptr || holder == nullptr) {
    if (holder != nullptr)
      holder->SetActive(false);  // back to its pool
    if (view != nullptr)
      view->SetActive(false);
    engine::Debug::LogError(
        fmt::format("[{0}] the view of {1} could not be made: {2}", prefix, type, failure));
    co_return nullptr;
  }
  holder->transform().SetLocalScale(glm::vec3(0));
  view->transform().SetLocalScale(glm::vec3(0));
  co_return std::make_unique<world::ItemStorageCase>(view, record.ItemType, &record, look, holder);
}

}  // namespace zorrel::stations
