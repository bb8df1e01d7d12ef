// The blurred picture behind a popup. The blur source captures what the screen shows when the
// frame it was asked in is drawn, after the late updates and before the end-of-frame waits
// (headless: which views were visible then); the blurred image shows the latest capture once
// enabled, so the popup sits over a still of the screen below it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/ui/Graphic.h"

namespace zorrel::ui {

struct ScreenCapture {
  int serial = 0;                    // 1 for the first capture of a source
  std::int64_t frame = 0;            // the frame whose drawing it shows
  std::vector<std::string> visible;  // names of the views (canvas groups) that were visible
};

class BlurSource : public engine::Component {
 public:
  // A capture is taken when this frame is drawn, while the source is enabled.
  void RequestCapture() { requested_ = true; }
  const std::optional<ScreenCapture>& latest() const { return latest_; }
  int captureCount() const { return latest_ ? latest_->serial : 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Capture();
  bool requested_ = false;
  std::optional<ScreenCapture> latest_;
  Subscription draw_;
};

class BlurredImage : public Image {
 public:
  engine::Ref<BlurSource> source;
  // The capture it shows: the source's latest when the image was last enabled.
  const std::optional<ScreenCapture>& shown() const { return shown_; }
  void OnEnable() override;

 private:
  std::optional<ScreenCapture> shown_;
};

}  // namespace zorrel::ui
