/*
 * Spawns the model of the one fixed skin from the object pools and returns what the spawn yields.
 */
#include "economy/skins/DefaultPlayerSkinManager.h"

#include "core/pools/ObjectPoolManager.h"

namespace zorrel::economy {

async::Task<engine::GameObject*> DefaultPlayerSkinManager::GetSelectedSkinObject() {
  auto spawning = pools_.Spawn(kDefaultSkin);
  co_return co_await spawning;
}

}  // namespace zorrel::economy
