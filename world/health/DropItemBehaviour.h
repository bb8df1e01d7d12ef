// A piece of loot lying on the ground after a kill: the asset it grants and the word that it
// has been picked up, which its spawner and a hunter going for it wait on. The throw onto the
// ground arrives with the loot.
#pragma once

#include "economy/transactions/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace zorrel::world {

class DropItemBehaviour : public engine::Component {
 public:
  economy::Asset dropItemInfo;
  // Told once, at the pick-up; its listeners are dropped then.
  EventSink<> OnPickedUp() { return onPickedUp_.Sink(); }

  bool IsPickedUp() const { return isPickedUp_; }

  // A pooled loot object lies anew with each asset it is given.
  void Initialise(const economy::Asset& asset) {
    dropItemInfo = asset;
    isPickedUp_ = false;
  }
  void PickUp() {
    if (isPickedUp_)
      return;
    isPickedUp_ = true;
    onPickedUp_();
    onPickedUp_.Clear();
  }

 private:
  Event<> onPickedUp_;
  bool isPickedUp_ = false;
};

}  // namespace zorrel::world
