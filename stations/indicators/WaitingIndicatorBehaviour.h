// A count-down bar over something being picked up or made: it fills down over a duration,
// optionally shows the seconds left, and calls back once when it runs out; disabling it first
// drops the callback. The HUD's booster count-down derives it and reshapes the text.
#pragma once

#include <functional>
#include <string>

#include "core/tween/TweenCase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace zorrel::stations {

class WaitingIndicatorBehaviour : public engine::Component {
 public:
  // Set in the template.
  engine::Ref<ui::CanvasGroup> canvasGroup;
  engine::Ref<ui::Image> fillbarImage;
  bool isTextEnabled = false;
  engine::Ref<ui::Text> text;
  std::string textFormat = "{0}<size=80%>{1}</size>s";

  WaitingIndicatorBehaviour();

  // Starts counting down from `duration`, fading in; the callback runs when it reaches 0.
  virtual void Initialise(float duration, std::function<void()> completeCallback);
  // The seconds left as the label shows them ("3" and ".37"); a negative state shows 0.
  std::string FormatText(float state);
  // Writes the label into `out` (cleared first); the per-frame path reuses one buffer.
  virtual void FormatText(float state, std::string& out);
  // Each frame of the count-down, with the seconds left.
  virtual void OnStepUpdate(float /*currentDuration*/) {}
  // Stops without calling back, fading out and then deactivating.
  void Disable();
  // Shows the bar as a marker: object on, fade in, no count-down.
  void Enable();

  // Counting down: the bar ticks only then.
  bool IsActive() const { return ticking(); }
  float Remaining() const { return remaining_; }
  float State() const { return remaining_; }
  float Duration() const { return duration_; }

  void Update() override;

 protected:
  virtual void DeactivateObject();

 private:
  void Fade(float alpha, bool deactivateAfter);

  std::function<void()> completeCallback_;
  core::TweenCasePtr fadeTweenCase_;
  std::string textBuffer_;
  float duration_ = 0;
  float remaining_ = 0;
};
ZORREL_REFLECT(WaitingIndicatorBehaviour, canvasGroup, fillbarImage, isTextEnabled, text,
               textFormat)

}  // namespace zorrel::stations
