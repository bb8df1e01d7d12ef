// The base of a level's own tutorial, carried by the level view: the level controller starts it
// once the level's zones are bound and initialised.
#pragma once

#include "platform/engine/Component.h"

namespace zorrel::di {
class SignalBus;
}
namespace zorrel::economy {
class IWalletManager;
}
namespace zorrel::scene {
class LevelController;
}

namespace zorrel::progression {

class BaseLevelTutorialBehaviour : public engine::Component {
 public:
  virtual void Initialise(scene::LevelController& levelController,
                          economy::IWalletManager& walletManager, di::SignalBus& signalBus) {
    (void)levelController;
    (void)walletManager;
    (void)signalBus;
  }
  // Told by the level view once the game has loaded.
  virtual void OnGameLoaded() {}
};

}  // namespace zorrel::progression
