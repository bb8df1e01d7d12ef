// The least skin manager, until the skins' store arrives: the default skin is selected for good
// and its model comes from the pools.
#pragma once

#include "economy/skins/PlayerSkinManager.h"
#include "platform/di/Inject.h"

namespace zorrel::core {
class ObjectPoolManager;
}

namespace zorrel::economy {

class DefaultPlayerSkinManager final : public PlayerSkinManager {
 public:
  static constexpr const char* kDefaultSkin = "Skins/PlayerSkin_Default";
  using Inject = di::Inject<core::ObjectPoolManager>;

  explicit DefaultPlayerSkinManager(core::ObjectPoolManager& pools) : pools_(pools) {}

  async::Task<engine::GameObject*> GetSelectedSkinObject() override;
  void ActiveSelectedSkinEffect() override {}

 private:
  core::ObjectPoolManager& pools_;
};

}  // namespace zorrel::economy
