#include "platform/ui/BlurredBackground.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/ui/Canvas.h"

namespace zorrel::ui {

void BlurSource::OnEnable() {
  endOfFrame_ = engine::Host::Current().AddHook(engine::FramePhase::EndOfFrame, [this] {
    if (requested_)
      Capture();
  });
}

void BlurSource::OnDisable() {
  endOfFrame_.Reset();
}

void BlurSource::Capture() {
  requested_ = false;
  ScreenCapture capture;
  capture.serial = captureCount() + 1;
  capture.frame = engine::Host::Current().time().frameCount;
  for (const CanvasGroup* group : engine::FindObjectsOfType<CanvasGroup>()) {
    const Canvas* canvas = group->GetComponentInParent<Canvas>(true);
    if (group->isActiveAndEnabled() && canvas != nullptr && canvas->IsShown() &&
        CanvasGroup::InheritedAlpha(group->gameObject()) > 0) {
      capture.visible.push_back(group->name());
    }
  }
  latest_ = std::move(capture);
}

void BlurredImage::OnEnable() {
  if (const BlurSource* blur = source.Get())
    shown_ = blur->latest();
}

}  // namespace zorrel::ui
