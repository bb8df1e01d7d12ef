// The player's skins: which one is selected, its model ready to attach, and its effect on the
// player's stats. Here only what the player asks of it; the store side arrives with the skins.
#pragma once

#include "platform/async/Task.h"
#include "platform/engine/Event.h"

namespace zorrel::engine {
class GameObject;
}

namespace zorrel::economy {

class PlayerSkinManager {
 public:
  virtual ~PlayerSkinManager() = default;

  // Raised when the player selects another skin.
  EventSink<> OnSkinSelected() { return onSkinSelected_.Sink(); }
  // The selected skin's model, made and ready to attach (null when it cannot be made).
  virtual async::Task<engine::GameObject*> GetSelectedSkinObject() = 0;
  // Replaces the previous skin's effect with the selected one's.
  virtual void ActiveSelectedSkinEffect() = 0;

 protected:
  // Raised by the manager that keeps the skins, when the player picks one.
  Event<> onSkinSelected_;
};

}  // namespace zorrel::economy
