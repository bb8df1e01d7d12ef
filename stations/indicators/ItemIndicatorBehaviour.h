// A small canvas in the world over a customer, station or dispenser that shows one item's icon:
// what is wanted there. Pooled under "Item Indicator Canvas"; it fades in when shown and goes
// back to its pool when disabled.
#pragma once

#include "core/tween/TweenCase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace zorrel::stations {

class ItemIndicatorBehaviour : public engine::Component {
 public:
  engine::Ref<ui::CanvasGroup> canvasGroup;  // set in the template; fades the whole canvas
  engine::Ref<ui::Image> iconImage;  // set in the template; shows the icon when there is one

  // Shows `icon`, fading in from transparent over 0.2 s.
  virtual void Initialise(render::SpritePtr icon);
  // Stops a running fade, turns transparent and goes back to its pool.
  void Disable();
  const render::SpritePtr& Icon() const { return icon_; }

 private:
  render::SpritePtr icon_;
  core::TweenCasePtr fadeTweenCase_;
};
ZORREL_REFLECT(ItemIndicatorBehaviour, iconImage, canvasGroup)

}  // namespace zorrel::stations
