/*
 * Static access to the DisplayState held by the current host, so the values read and written
 * follow whichever host is current.
 */
#include "platform/render/Screen.h"

#include "platform/engine/Host.h"

namespace zorrel::render {

DisplayState& Screen::State() {
  return engine::Host::Current().Get<DisplayState>();
}
int Screen::width() {
  return State().width;
}
int Screen::height() {
  return State().height;
}
float Screen::dpi() {
  return State().dpi;
}
PixelRect Screen::safeArea() {
  return State().safeArea;
}
ScreenOrientation Screen::orientation() {
  return State().orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
  State().orientation = orientation;
}
RefreshRate Screen::refreshRate() {
  return State().refreshRate;
}
int Screen::sleepTimeout() {
  return State().sleepTimeout;
}
void Screen::SetSleepTimeout(int timeout) {
  State().sleepTimeout = timeout;
}

void Screen::SetSize(int width, int height, float dpi) {
  DisplayState& s = State();
  s.width = width;
  s.height = height;
  s.dpi = dpi;
  s.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  // A fixed orientation changes only when it disagrees with the new shape: Portrait at 1920 x 1080
  // becomes LandscapeLeft, while LandscapeRight at that size stays. A square counts as portrait,
  // since width > height is false. AutoRotation is left for the caller to change.
  if (s.orientation != ScreenOrientation::AutoRotation) {
    const bool landscape = width > height;
    const bool wasLandscape = s.orientation == ScreenOrientation::LandscapeLeft ||
                              s.orientation == ScreenOrientation::LandscapeRight;
    if (landscape != wasLandscape) {
      s.orientation = landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    }
  }
}

void Screen::SetSafeArea(PixelRect area) {
  State().safeArea = area;
}

}  // namespace zorrel::render
