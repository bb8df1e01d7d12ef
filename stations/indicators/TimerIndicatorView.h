// The order timer over an online order: minutes and seconds left, counting down each frame,
// and one finish event per start.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Graphic.h"

namespace zorrel::stations {

class TimerIndicatorView : public engine::Component {
 public:
  engine::Ref<ui::Text> timerText;  // set in the template
  // Raised once per count-down, when it reaches 0 (never for a start at 0).
  EventSink<> OnFinishCountDown() { return onFinishCountDown_.Sink(); }

  // SetTime and the text refreshed at once.
  void StartTimer(float time);
  float Time() const { return time_; }
  // A time above 0 counts down anew and finishes once more; 0 or less ends it quietly.
  void SetTime(float time);

  void Update() override;

 private:
  void RefreshText();

  Event<> onFinishCountDown_;
  float time_ = 0;
  bool finishPending_ = false;
  std::string textBuffer_;
};
ZORREL_REFLECT(TimerIndicatorView, timerText)

}  // namespace zorrel::stations
