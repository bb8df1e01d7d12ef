// The economy's asset service. Here only what the level asks of it: the money particle shown
// while paying into a point, and the icon of a currency, both by currency id.
#pragma once

#include <string>

#include "platform/async/Task.h"
#include "platform/render/Sprite.h"

namespace zorrel::engine {
class GameObject;
}

namespace zorrel::economy {

class AssetService {
 public:
  virtual ~AssetService() = default;
  // The template of the purchase money particle for the currency.
  virtual async::Task<engine::GameObject*> GetPurchaseParticleTemplate(std::string currencyId) = 0;
  // The icon of the currency, as its row names it; null when it has none.
  virtual async::Task<render::SpritePtr> GetCurrencyIcon(std::string currencyId) = 0;
};

}  // namespace zorrel::economy
