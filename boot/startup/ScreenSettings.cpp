/*
 * Turns the settings into the sleep time-out and target frame rate of the run.
 */
#include "boot/startup/ScreenSettings.h"

#include "platform/engine/Time.h"
#include "platform/render/Screen.h"

namespace zorrel::boot {

int ScreenSettings::TargetFrameRate(const render::RefreshRate& refreshRate) const {
  // The fraction is dropped, so 60000/1001 gives 59; a zero in either part selects the default.
  if (setFrameRateAutomatically && refreshRate.numerator != 0 && refreshRate.denominator != 0)
    return static_cast<int>(refreshRate.numerator / refreshRate.denominator);
  return static_cast<int>(defaultFrameRate);
}

void ScreenSettings::Apply() const {
  render::Screen::SetSleepTimeout(sleepTimeout);
  engine::Time::SetTargetFrameRate(TargetFrameRate(render::Screen::refreshRate()));
}

}  // namespace zorrel::boot
