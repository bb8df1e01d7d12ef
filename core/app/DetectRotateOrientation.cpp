#include "core/app/DetectRotateOrientation.h"

#include <string>

#include "platform/async/Task.h"
#include "platform/async/Waits.h"
#include "platform/engine/Debug.h"

namespace zorrel::core {

namespace {

async::Task<> Watch(DetectRotateOrientation& watcher, CancellationToken lifetime) {
  engine::Debug::Log("Start Detect Orientation");
  while (watcher.isAlive) {
    // The platform knows one orientation; the device's and the screen's are the same here.
    const render::ScreenOrientation current = render::Screen::orientation();
    if (current != watcher.state.Value()) {
      watcher.state.SetValue(current);
      engine::Debug::Log(std::string("Change Device Orientation = ") + ToString(current) +
                         " Screen Orientation = " + ToString(render::Screen::orientation()));
    }
    co_await async::Delay(0.1f, lifetime);
  }
}

}  // namespace

const char* ToString(render::ScreenOrientation orientation) {
  switch (orientation) {
    case render::ScreenOrientation::Portrait:
      return "Portrait";
    case render::ScreenOrientation::PortraitUpsideDown:
      return "PortraitUpsideDown";
    case render::ScreenOrientation::LandscapeLeft:
      return "LandscapeLeft";
    case render::ScreenOrientation::LandscapeRight:
      return "LandscapeRight";
    case render::ScreenOrientation::AutoRotation:
      return "AutoRotation";
  }
  return "Unknown";
}

DetectRotateOrientation::DetectRotateOrientation()
    : state(render::Screen::orientation()), isAlive(true) {}

void DetectRotateOrientation::Awake() {
  // The wait is tied to this component, so the watch never runs on after it is destroyed.
  Watch(*this, Lifetime()).Forget();
}

}  // namespace zorrel::core
