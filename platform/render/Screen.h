// The phone's display: its size in pixels, dots per inch, safe area (what a notch leaves), the
// orientation and refresh rate. Tests and the host set it; the game reads it statically.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace zorrel::render {

enum class ScreenOrientation {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5
};

// x, y, width, height in pixels.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct RefreshRate {
  unsigned numerator = 60;
  unsigned denominator = 1;
  double value() const { return denominator == 0 ? 0 : double(numerator) / denominator; }
};

struct DisplayState {
  int width = 1080;
  int height = 1920;
  float dpi = 440;
  PixelRect safeArea{0, 0, 1080, 1920};
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  RefreshRate refreshRate;
  int sleepTimeout = -2;  // the system's setting
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static PixelRect safeArea();
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation orientation);
  static RefreshRate refreshRate();
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
  static constexpr int NeverSleep = -1;

  // Tests and the host: the display of the current run. A new size resets the safe area to the
  // whole screen.
  static DisplayState& State();
  static void SetSize(int width, int height, float dpi = 440);
  static void SetSafeArea(PixelRect area);
};

}  // namespace zorrel::render
