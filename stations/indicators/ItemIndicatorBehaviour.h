// A small canvas in the world over a customer, station or dispenser that shows one item's icon:
// what is wanted there. Pooled under "Item Indicator Canvas".
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace zorrel::stations {

class ItemIndicatorBehaviour : public engine::Component {
 public:
  engine::Ref<ui::Image> iconImage;  // set in the template; shows the icon when there is one

  // Shows `icon`.
  virtual void Initialise(render::SpritePtr icon);
  const render::SpritePtr& Icon() const { return icon_; }

 private:
  render::SpritePtr icon_;
};
ZORREL_REFLECT(ItemIndicatorBehaviour, iconImage)

}  // namespace zorrel::stations
