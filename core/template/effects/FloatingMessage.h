// The toast panel: shows a short text (a locked purchase point's disclaimer, for example) for a
// moment, then fades out; a tap on it closes it at once.
#pragma once

#include <glm/vec2.hpp>
#include <string_view>

#include "core/tween/TweenCase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace zorrel::ui

namespace zorrel::core {

class FloatingMessage : public engine::Component {
 public:
  engine::Ref<ui::RectTransform> windowRectTransform;
  engine::Ref<ui::CanvasGroup> windowCanvasGroup;
  engine::Ref<ui::Text> floatingText;
  engine::Ref<ui::Image> panelImage;
  glm::vec2 panelPadding{40, 20};

  void Init();
  static FloatingMessage* Instance();
  static void ShowMessage(std::string_view message, float timeMultiplier = 1);
  void OnPanelClick();

  void OnDestroy() override;

 private:
  void KillAnimation();
  void FadeOut(float time);
  TweenCasePtr animationTweenCase;
  Subscription click_;
};
// The toast canvas is a template document, so its panel parts are set there.
ZORREL_REFLECT(FloatingMessage, windowRectTransform, windowCanvasGroup, floatingText, panelImage,
               panelPadding)

}  // namespace zorrel::core
