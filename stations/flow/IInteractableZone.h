// What a trigger zone tells its owner: the player walked in or out (and, for zones that fill
// up, stood there long enough). Owners are dispensers, damageable zones and the like.
#pragma once

namespace zorrel::world {
class PlayerController;
}

namespace zorrel::stations {

class IInteractableZone {
 public:
  virtual ~IInteractableZone() = default;
  virtual void OnZoneEnter(world::PlayerController& player) = 0;
  virtual void OnZoneExit(world::PlayerController& player) = 0;
};

class IInteractableZoneWithTrigger : public IInteractableZone {
 public:
  virtual void OnZoneTriggerActivated(world::PlayerController& player) = 0;
};

class IInteractableZoneBehaviour {
 public:
  virtual ~IInteractableZoneBehaviour() = default;
  virtual void Initialise(IInteractableZone* zone) = 0;
};

}  // namespace zorrel::stations
