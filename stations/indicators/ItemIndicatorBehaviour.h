// A small canvas in the world over a customer, station or dispenser that shows one item's icon:
// what is wanted there. Pooled under "Item Indicator Canvas".
#pragma once

#include "platform/engine/Component.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Sprite.h"

namespace zorrel::stations {

class ItemIndicatorBehaviour : public engine::Component {
 public:
  // Shows `icon`.
  virtual void Initialise(render::SpritePtr icon);
  const render::SpritePtr& Icon() const { return icon_; }

 private:
  render::SpritePtr icon_;
};
ZORREL_REFLECT(ItemIndicatorBehaviour)

}  // namespace zorrel::stations
