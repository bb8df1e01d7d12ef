#include "core/pools/StartupPool.h"

#include "core/pools/ObjectPoolManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace zorrel::core {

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
