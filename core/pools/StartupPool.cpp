/*
 * Fills the pools a scene object lists, from Awake, from Start or by a direct call depending on
 * the mode, and turns a catalogue key into a template while the object's fields are being read.
 */
#include "core/pools/StartupPool.h"

#include "core/pools/ObjectPoolManager.h"
#include "platform/assets/Addressables.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace zorrel::core {

engine::GameObject* StartupPoolTemplate(std::string_view key) {
  // Through the catalogue, so a key read from a document never reaches a file path unchecked.
  auto& system = assets::Addressables::Current();
  const assets::CatalogEntry* entry = system.Find(key);
  if (entry == nullptr || entry->type != "GameObject")
    return nullptr;
  auto load = system.LoadAssetAsync<engine::GameObject>(key);
  // Blocks until the load ends, because the field reader is a plain function that needs the
  // template in hand.
  load.WaitForCompletion();
  return load.Result().get();
}

void StartupPool::Awake() {
  if (startupPoolMode == StartupPoolMode::WhenCreated)
    CreateStartupPools();
}

void StartupPool::Start() {
  if (startupPoolMode == StartupPoolMode::BeforeFirstFrame)
    CreateStartupPools();
}

void StartupPool::CreateStartupPools() {
  if (startupPoolsCreated)
    return;
  // Set ahead of the work, so every later call returns at once, whoever made the first.
  startupPoolsCreated = true;
  ObjectPoolManager* manager = ObjectPoolManager::Instance();
  if (manager == nullptr) {
    engine::Debug::LogError("[StartupPool] No object pool manager to fill");
    return;
  }
  for (const auto& entry : startupPools)
    manager->CreatePool(entry.prefab.Get(), entry.size, nullptr);
}

}  // namespace zorrel::core
