// One line of a list indicator: an item's icon and its count ("2/3").
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace zorrel::stations {

class ItemIndicatorView : public engine::Component {
 public:
  // Set in the template.
  engine::Ref<ui::Image> iconImage;
  engine::Ref<ui::Text> countText;
  std::string countFormat = "{0}/{1}";
  int maxCount = 0;

  void Initialise(render::SpritePtr sprite, int count, int maxCount);
  void UpdateCount(int count, int maxCount);
  void UpdateCount(int count);
  void UpdateText(std::string_view text);
  void UpdateSprite(render::SpritePtr sprite);
  void Enable();
  // Shows a count of 0, then hides the line.
  void Disable();

 private:
  std::string textBuffer_;
};
ZORREL_REFLECT(ItemIndicatorView, iconImage, countText, countFormat, maxCount)

}  // namespace zorrel::stations
