// Sizes its rectangle to what its text needs (a price tag that grows with the number, a
// bubble that wraps a message), between a minimum and an optional maximum per axis.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Graphic.h"
#include "screens/layout/LayoutFitter.h"

namespace zorrel::screens {

class TextLayoutElement final : public LayoutFitter {
 public:
  engine::Ref<ui::Text> text;
  bool fitWidth = false;
  bool fitHeight = false;
  // x for the width, y for the height; a maximum of 0 or less sets no upper bound.
  glm::vec2 minValue{0, 0};
  glm::vec2 maxValue{0, 0};

  void OnEnable() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};
ZORREL_REFLECT(TextLayoutElement, text, fitWidth, fitHeight, minValue, maxValue)

inline const bool kTextLayoutElementRegistered =
    (engine::ComponentRegistry::Global().Register<TextLayoutElement>(), true);

}  // namespace zorrel::screens
