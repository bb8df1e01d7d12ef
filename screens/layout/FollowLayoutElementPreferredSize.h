// Sizes its rectangle so that a layout group inside it gets the size it prefers: a panel
// that grows with the rows of its list and shrinks when rows go, between a minimum and an
// optional maximum per axis.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "screens/layout/LayoutFitter.h"

namespace zorrel::screens {

class FollowLayoutElementPreferredSize final : public LayoutFitter {
 public:
  engine::Ref<ui::LayoutGroup> target;
  // The rectangle whose size is compared with the target's preferred size; none: the
  // target's own.
  engine::Ref<ui::RectTransform> targetRectTransform;
  bool fitWidth = false;
  bool fitHeight = false;
  glm::vec2 minValue{0, 0};
  glm::vec2 maxValue{0, 0};

  ui::RectTransform* TargetRectTransform() const;

  void OnEnable() override;
  void SetLayoutHorizontal() override { Follow(0); }
  void SetLayoutVertical() override { Follow(1); }

 private:
  void Follow(int axis);
};
ZORREL_REFLECT(FollowLayoutElementPreferredSize, target, targetRectTransform, fitWidth, fitHeight,
               minValue, maxValue)

inline const bool kFollowLayoutElementPreferredSizeRegistered =
    (engine::ComponentRegistry::Global().Register<FollowLayoutElementPreferredSize>(), true);

}  // namespace zorrel::screens
