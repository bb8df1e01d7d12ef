// The navigation arrows that show the player where to go: arrows that ride on the player and
// turn towards a target, and lines drawn between two objects. A component of the game scene,
// set up and cleared by the game controller; its state is class-wide, so callers use it without
// holding the component.
#pragma once

#include "platform/engine/Component.h"

namespace zorrel::progression {

class NavigationController : public engine::Component {
 public:
  // The controller of the running game scene, or nullptr.
  static NavigationController* Instance();

  // Called by the game controller when the game starts: readies the arrow and line pools.
  virtual void Initialise();
  // Called when the game unloads: takes every arrow and line back (none are made yet).
  static void Unload();

  void OnDestroy() override;
};

}  // namespace zorrel::progression
