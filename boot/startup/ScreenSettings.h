// How the game sets up the phone's display when it starts: how long the screen may stay on
// without a touch, and the frame rate, either the display's own refresh rate or a fixed one.
#pragma once

#include "platform/reflect/Reflect.h"

namespace zorrel::render {
struct RefreshRate;
}

namespace zorrel::boot {

struct ScreenSettings {
  // The value of each rate is the frame rate itself.
  enum class AllowedFrameRates {
    Rate30 = 30,
    Rate60 = 60,
    Rate90 = 90,
    Rate120 = 120,
    Infinite = -1
  };

  bool setFrameRateAutomatically = false;
  AllowedFrameRates defaultFrameRate = AllowedFrameRates::Rate60;
  // The platform's screen sleep time-out (-1: never sleep, -2: the system's setting).
  int sleepTimeout = -1;

  // The frame rate to run at on a display of `refreshRate`: its whole-number rate when set
  // automatically and the display reports one, else the default.
  int TargetFrameRate(const render::RefreshRate& refreshRate) const;
  // Applies the sleep time-out and the frame rate to the current run.
  void Apply() const;
};
// A frame rate is written as the rate itself (60), as the enumeration's value is.
ZORREL_REFLECT_ENUM(ScreenSettings::AllowedFrameRates, Rate30, Rate60, Rate90, Rate120, Infinite)
ZORREL_REFLECT(ScreenSettings, setFrameRateAutomatically, defaultFrameRate, sleepTimeout)

}  // namespace zorrel::boot
