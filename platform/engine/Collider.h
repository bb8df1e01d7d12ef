// The engine's view of a collider: the type that trigger callbacks name. The physics area
// derives the real shapes from it.
#pragma once

#include "platform/engine/Component.h"

namespace zorrel::engine {

class Collider : public Component {
 public:
  ~Collider() override = default;
  // The physics-side id that makes a pair of colliders a stable key.
  std::uint64_t colliderId() const { return colliderId_; }

 protected:
  std::uint64_t colliderId_ = 0;
};

}  // namespace zorrel::engine
