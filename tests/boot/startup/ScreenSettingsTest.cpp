/*
 * Checks how the frame rate is worked out from the display's refresh rate, given as a fraction,
 * and that Apply passes it on to the engine together with the sleep time-out. The rule is tested
 * on plain values; applying it needs a host.
 */
#include "boot/startup/ScreenSettings.h"

#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "tests/support/HostFixture.h"

namespace zorrel::core::testing {
namespace {

using Rate = boot::ScreenSettings::AllowedFrameRates;

struct FrameRateCase {
  bool automatic;
  unsigned numerator;
  unsigned denominator;
  int expected;
};

TEST(ScreenSettingsRule, FrameRateFollowsTheDisplayInWholeNumbersOrTheDefault) {
  // 60000 / 1001 is 59.94 and gives 59. A rate of 0 / 1 says nothing useful and 60 / 0 cannot be
  // divided, so both fall back to 90; with the automatic setting off, 120 / 1 is ignored and gives
  // 90 as well.
  const FrameRateCase cases[] = {
      {true, 60000, 1001, 59},  // 59.94 Hz rounds down
      {true, 120, 1, 120},     {true, 0, 1, 90}, {true, 60, 0, 90}, {false, 120, 1, 90},
  };
  for (const FrameRateCase& c : cases) {
    boot::ScreenSettings settings{.setFrameRateAutomatically = c.automatic,
                                  .defaultFrameRate = Rate::Rate90};
    EXPECT_EQ(settings.TargetFrameRate({c.numerator, c.denominator}), c.expected)
        << c.numerator << "/" << c.denominator << (c.automatic ? " automatic" : " fixed");
  }
}

class ScreenSettingsApply : public zorrel::testing::HostFixture {};

TEST_F(ScreenSettingsApply, SetsTheSleepTimeOutAndTheRunsFrameRate) {
  // Set before Apply, which takes the display's rate at the moment it is called.
  render::Screen::State().refreshRate = {60000, 1001};
  boot::ScreenSettings{.setFrameRateAutomatically = true,
                       .sleepTimeout = render::Screen::NeverSleep}
      .Apply();
  EXPECT_EQ(engine::Time::targetFrameRate(), 59);
  EXPECT_EQ(render::Screen::sleepTimeout(), render::Screen::NeverSleep);
}

}  // namespace
}  // namespace zorrel::core::testing
