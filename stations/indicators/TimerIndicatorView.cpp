/*
 * Counts time_ down in Update, writes it to the label and raises the finish event on the frame in
 * which it reaches or passes 0.
 */
#include "stations/indicators/TimerIndicatorView.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "stations/indicators/IndicatorText.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<TimerIndicatorView>("TimerIndicatorView"), true);
}  // namespace

void TimerIndicatorView::StartTimer(float time) {
  SetTime(time);
  RefreshText();
}

void TimerIndicatorView::SetTime(float time) {
  time_ = time;
  finishPending_ = time > 0;
}

void TimerIndicatorView::Update() {
  if (!(time_ > 0))
    return;
  time_ -= engine::Time::deltaTime();
  RefreshText();
  if (time_ <= 0 && finishPending_) {
    // Cleared before the event, so a listener that calls SetTime again keeps the pending finish of
    // its new count-down.
    finishPending_ = false;
    onFinishCountDown_.Invoke();
  }
}

void TimerIndicatorView::RefreshText() {
  ui::Text* label = timerText.Get();
  if (label == nullptr)
    return;
  const float shown = std::isfinite(time_) && time_ > 0 ? time_ : 0.0f;
  // Fractions are cut off, not rounded: 125.7 shows 2m 05s, and 0.9 already shows 0m 00s.
  const int minutes = static_cast<int>(shown / 60);
  const int seconds = static_cast<int>(std::fmod(shown, 60.0f));
  FormatTextInto(textBuffer_, "TimerIndicatorView", "{0:d}m {1:02d}s", minutes, seconds);
  SetLabel(*label, textBuffer_);
}

}  // namespace zorrel::stations
