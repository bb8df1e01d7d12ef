// The tutorial's overlay text: one per scene, reached by the tutorial's task actions through
// static calls that fade a message in and out. The statics live with the run and hold the
// overlay by weak handle; with no overlay alive the calls do nothing.
#pragma once

#include <string>

#include "core/tween/TweenCase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::ui {
class CanvasGroup;
class Text;
}  // namespace zorrel::ui

namespace zorrel::economy {

class TutorialOverlayText final : public engine::Component {
 public:
  engine::Ref<ui::Text> tutorialText;

  // Fades out, then 0.25 s later shows `text`; each call applies, in call order.
  static void SetText(std::string text);
  static void HideText();
  static void ShowText();

  // The overlay's shared members of the run (the latest overlay's).
  struct Shared {
    engine::Ref<ui::CanvasGroup> canvasGroup;
    engine::Ref<ui::Text> TutorialText;
    core::TweenCasePtr tweenCase;
  };
  static Shared& Statics();

 private:
  void Awake() override;
  static void Fade(float alpha);
};
ZORREL_REFLECT(TutorialOverlayText, tutorialText)

}  // namespace zorrel::economy
