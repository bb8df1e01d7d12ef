// What the player loads on its own: the model of the selected skin and the money particle that
// plays while it pays into a pad. Each load carries the number it was started with, so a load
// that a later one (or the player's retirement) superseded puts back what it made.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Ref.h"

namespace zorrel::engine {
class GameObject;
}
namespace zorrel::render {
class ParticleSystem;
}

namespace zorrel::world {

class PlayerController;

class PlayerAssetLoads {
 public:
  explicit PlayerAssetLoads(PlayerController& player) : player_(player) {}
  PlayerAssetLoads(const PlayerAssetLoads&) = delete;
  PlayerAssetLoads& operator=(const PlayerAssetLoads&) = delete;

  render::ParticleSystem* MoneyParticleSystem() const;
  bool IsPurchaseParticleActive() const { return isPurchaseParticleActive_; }

  // Puts on the selected skin's model once it arrives, then raises the player's skin event.
  void LoadSelectedSkin();
  // Plays the money particle, loading it for the currency when there is none yet.
  void PlayPurchaseParticle(const std::string& currencyId);
  void StopMoneyParticle();
  // Stops the particle and lets the next payment start it again.
  void EndPurchaseParticle();
  // Loads still on their way are dropped when they arrive.
  void CancelLoads();

 private:
  void TryLoadPurchaseParticle(const std::string& currencyId, bool playWhenLoaded);

  PlayerController& player_;
  bool isPurchaseParticleActive_ = false;
  engine::Ref<render::ParticleSystem> moneyParticleSystem_;
  engine::Ref<engine::GameObject> moneyParticleObject_;
  std::string moneyParticleType_;
  bool isLoadingPurchaseParticle_ = false;
  std::uint64_t particleLoad_ = 0;
  bool playParticleWhenLoaded_ = false;
  std::uint64_t skinLoad_ = 0;
};

}  // namespace zorrel::world
