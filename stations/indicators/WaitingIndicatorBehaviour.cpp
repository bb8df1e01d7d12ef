/*
 * Runs a count-down by ticking: Initialise sets the time and turns ticking on, Update lowers it
 * and redraws bar and label, and at 0 or below Disable starts the fade-out before the callback
 * runs. Fade handles both showing and hiding, with its current tween kept in fadeTweenCase_.
 * Enable shares that fade but leaves ticking, time and callback alone.
 */
#include "stations/indicators/WaitingIndicatorBehaviour.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "core/tween/TweenExtensions.h"
#include "core/tween/UiTweenCases.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "stations/indicators/IndicatorText.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<WaitingIndicatorBehaviour>(
         "WaitingIndicatorBehaviour"),
     true);
constexpr float kFadeTime = 0.4f;
}  // namespace

WaitingIndicatorBehaviour::WaitingIndicatorBehaviour() {
  // remaining_ starts at 0, so an Update before Initialise would go straight to Disable and hide
  // the object.
  SetTicking(false);
}

void WaitingIndicatorBehaviour::Initialise(float duration, std::function<void()> completeCallback) {
  duration_ = duration;
  remaining_ = duration;
  completeCallback_ = std::move(completeCallback);
  // Activated before Fade is called, because Fade only starts a tween on an object active in the
  // hierarchy; otherwise it sets the end alpha at once.
  gameObject().SetActive(true);
  if (ui::Image* fill = fillbarImage.Get())
    fill->SetFillAmount(1);
  if (ui::CanvasGroup* group = canvasGroup.Get())
    group->alpha = 0;
  Fade(1, false);
  SetTicking(true);
}

std::string WaitingIndicatorBehaviour::FormatText(float state) {
  std::string out;
  FormatText(state, out);
  return out;
}

void WaitingIndicatorBehaviour::FormatText(float state, std::string& out) {
  const float shown = std::isfinite(state) && state > 0 ? state : 0.0f;
  const float whole = std::floor(shown);
  const int wholeSeconds = static_cast<int>(whole);
  char fraction[32];
  // Above 9 whole seconds one decimal is kept, below that two: 12.34 gives "12" and ".3", 3.37
  // gives "3" and ".37".
  const auto written = wholeSeconds > 9
                           ? fmt::format_to_n(fraction, sizeof fraction, "{:.1f}", shown - whole)
                           : fmt::format_to_n(fraction, sizeof fraction, "{:.2f}", shown - whole);
  // "0.37" (or "1.00" when it rounds up) loses its leading digit.
  const std::string_view fractionText(fraction + 1,
                                      std::min<std::size_t>(written.size, sizeof fraction) - 1);
  FormatTextInto(out, "WaitingIndicatorBehaviour", textFormat, wholeSeconds, fractionText);
}

void WaitingIndicatorBehaviour::Disable() {
  SetTicking(false);
  completeCallback_ = nullptr;
  Fade(0, true);
}

void WaitingIndicatorBehaviour::Enable() {
  gameObject().SetActive(true);
  Fade(1, false);
}

void WaitingIndicatorBehaviour::Update() {
  remaining_ -= engine::Time::deltaTime();
  if (ui::Image* fill = fillbarImage.Get())
    fill->SetFillAmount(duration_ > 0 ? std::clamp(remaining_ / duration_, 0.0f, 1.0f) : 0.0f);
  if (isTextEnabled) {
    if (ui::Text* label = text.Get()) {
      FormatText(remaining_, textBuffer_);
      SetLabel(*label, textBuffer_);
    }
  }
  OnStepUpdate(remaining_);
  if (remaining_ > 0)
    return;
  // Taken out before Disable, which clears it, and called after, so a callback that starts a new
  // count-down through Initialise is not stopped by this Disable.
  std::function<void()> callback = std::move(completeCallback_);
  Disable();
  if (callback)
    callback();
}

void WaitingIndicatorBehaviour::DeactivateObject() {
  gameObject().SetActive(false);
}

void WaitingIndicatorBehaviour::Fade(float alpha, bool deactivateAfter) {
  core::TweenExtensions::KillActive(fadeTweenCase_);
  fadeTweenCase_ = nullptr;
  ui::CanvasGroup* group = canvasGroup.Get();
  // Nothing to animate: the end alpha and the deactivation are applied at once instead of waiting
  // for a tween to complete.
  if (group == nullptr || !gameObject().activeInHierarchy()) {
    if (group != nullptr)
      group->alpha = alpha;
    if (deactivateAfter)
      DeactivateObject();
    return;
  }
  fadeTweenCase_ = core::TweenExtensions::DOFade(*group, alpha, kFadeTime)->SetLifetime(Lifetime());
  if (deactivateAfter) {
    fadeTweenCase_->OnComplete([this] {
      fadeTweenCase_ = nullptr;
      DeactivateObject();
    });
  }
}

}  // namespace zorrel::stations
