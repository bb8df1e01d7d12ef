// The marker of the records an actor's own components send each other through the actor's brain
// ("walk there", "drop everything", "an item was added"). Records are plain structs with public
// fields; the bus keys them by their run-time class.
#pragma once

namespace zorrel::world {

class ICommandSignal {
 public:
  virtual ~ICommandSignal() = default;
};

}  // namespace zorrel::world
