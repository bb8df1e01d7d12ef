/*
 * Fetches the player's skin model and money particle in coroutines that may finish long after they
 * were started. Each load takes the next value of its counter and compares it again on arrival, so
 * whoever raises the counter in between makes the result stale. The player is held through a
 * reference meanwhile and looked up anew before its state is touched. The particle has two flags
 * besides: one for a payment in progress, one for a load under way.
 */
#include "world/player/PlayerAssetLoads.h"

#include <glm/gtc/quaternion.hpp>

#include "economy/assets/AssetService.h"
#include "economy/skins/PlayerSkinManager.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "world/carrying/ItemStorageCase.h"
#include "world/player/PlayerController.h"

namespace zorrel::world {

render::ParticleSystem* PlayerAssetLoads::MoneyParticleSystem() const {
  return moneyParticleSystem_.Get();
}

void PlayerAssetLoads::StopMoneyParticle() {
  if (render::ParticleSystem* particle = moneyParticleSystem_.Get())
    particle->Stop();
}

void PlayerAssetLoads::PlayPurchaseParticle(const std::string& currencyId) {
  if (isPurchaseParticleActive_)
    return;
  // Stays set until EndPurchaseParticle, so repeated calls during one payment neither restart the
  // particle nor load it again; StopMoneyParticle alone does not clear it.
  isPurchaseParticleActive_ = true;
  if (moneyParticleSystem_.Get() == nullptr) {
    TryLoadPurchaseParticle(currencyId, true);
  } else {
    moneyParticleSystem_->Play();
  }
}

void PlayerAssetLoads::TryLoadPurchaseParticle(const std::string& currencyId, bool playWhenLoaded) {
  if (moneyParticleSystem_.Get() != nullptr && moneyParticleType_ == currencyId &&
      isLoadingPurchaseParticle_)
    return;
  playParticleWhenLoaded_ = playWhenLoaded;
  if (isLoadingPurchaseParticle_)
    return;  // the load under way brings one; it is played when it arrives
  // An earlier instance can still exist here without a particle system in it, so it is removed
  // before another takes its place.
  if (engine::GameObject* old = moneyParticleObject_.Get())
    engine::Object::Destroy(old);
  moneyParticleObject_ = nullptr;
  moneyParticleSystem_ = nullptr;
  if (player_.assetService == nullptr)
    return;
  isLoadingPurchaseParticle_ = true;
  const std::uint64_t load = ++particleLoad_;
  engine::Ref<PlayerController> self(player_);
  // The lambda captures nothing and takes its data by value: parameters are copied into the
  // coroutine's frame, while captures would die with the temporary lambda at the first suspension.
  [](engine::Ref<PlayerController> self, economy::AssetService* service, std::string currency,
     std::uint64_t load) -> async::Task<> {
    async::Task<engine::GameObject*> pending = service->GetPurchaseParticleTemplate(currency);
    engine::GameObject* prototype = co_await pending;
    PlayerController* player = self.Get();
    if (player == nullptr || prototype == nullptr)
      co_return;
    PlayerAssetLoads& loads = player->loads_;
    // A load started as number 1 finds 2 after CancelLoads and ends before anything is
    // instantiated; the flag is cleared so the next payment can load.
    if (loads.particleLoad_ != load) {
      loads.isLoadingPurchaseParticle_ = false;
      co_return;
    }
    loads.isLoadingPurchaseParticle_ = false;
    engine::GameObject& made = engine::Instantiate(*prototype, &player->transform());
    made.transform().SetLocalPosition(glm::vec3(0));
    made.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    made.SetActive(true);
    loads.moneyParticleObject_ = &made;
    loads.moneyParticleSystem_ = made.GetComponentInChildren<render::ParticleSystem>(true);
    loads.moneyParticleType_ = currency;
    // A payment that ended while the load was under way leaves the new particle silent, ready for
    // the next one.
    if (loads.playParticleWhenLoaded_ && loads.isPurchaseParticleActive_) {
      if (render::ParticleSystem* particle = loads.moneyParticleSystem_.Get())
        particle->Play();
    }
  }(self, player_.assetService, currencyId, load)
                                .Forget();
}

void PlayerAssetLoads::LoadSelectedSkin() {
  if (player_.skinManager == nullptr)
    return;
  const std::uint64_t load = ++skinLoad_;
  engine::Ref<PlayerController> self(player_);
  [](engine::Ref<PlayerController> self, economy::PlayerSkinManager* skins,
     std::uint64_t load) -> async::Task<> {
    async::Task<engine::GameObject*> pending = skins->GetSelectedSkinObject();
    engine::GameObject* model = co_await pending;
    if (model == nullptr)
      co_return;
    PlayerController* player = self.Get();
    // The player retired, or a later selection superseded this one: the model goes back.
    if (player == nullptr || player->loads_.skinLoad_ != load || player->ObjectBrain() == nullptr ||
        !player->ObjectBrain()->IsAlive()) {
      // A model the player already wears must not go to the pool, even when this load is stale.
      if (player == nullptr || model != player->PlayerPrefabGraphics())
        ReturnToPool(*model);
      co_return;
    }
    // The model goes on before the event, so listeners already find the new graphics.
    player->SetGraphics(model);
    skins->ActiveSelectedSkinEffect();
    PlayerController::RaiseSkinLoaded();
  }(self, player_.skinManager, load)
                                .Forget();
}

void PlayerAssetLoads::EndPurchaseParticle() {
  StopMoneyParticle();
  isPurchaseParticleActive_ = false;
}

void PlayerAssetLoads::CancelLoads() {
  ++skinLoad_;
  ++particleLoad_;
}

}  // namespace zorrel::world
