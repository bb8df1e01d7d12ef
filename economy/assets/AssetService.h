// The economy's asset service. Here only what the player asks of it: the money particle shown
// while paying into a point, by currency.
#pragma once

#include <string>

#include "platform/async/Task.h"

namespace zorrel::engine {
class GameObject;
}

namespace zorrel::economy {

class AssetService {
 public:
  virtual ~AssetService() = default;
  // The template of the purchase money particle for the currency.
  virtual async::Task<engine::GameObject*> GetPurchaseParticleTemplate(std::string currencyId) = 0;
};

}  // namespace zorrel::economy
