// A count-down bar over something being picked up: it counts down a duration and calls back
// once when it runs out; disabling it drops the callback. (Its fill and fade arrive with the
// station views.)
#pragma once

#include <functional>

#include "platform/engine/Component.h"

namespace zorrel::stations {

class WaitingIndicatorBehaviour : public engine::Component {
 public:
  void Initialise(float duration, std::function<void()> completeCallback);
  void Disable();
  bool IsActive() const { return isActive_; }
  float Remaining() const { return remaining_; }

  void Update() override;

 private:
  std::function<void()> completeCallback_;
  float duration_ = 0;
  float remaining_ = 0;
  bool isActive_ = false;
};

}  // namespace zorrel::stations
