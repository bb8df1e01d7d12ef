#include "platform/ui/BlurredBackground.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/ui/Canvas.h"

namespace zorrel::ui {

void BlurSource::OnEnable() {
  // An engine draws after the late updates: a view that a wait at the end of the frame shows is
  // not on the picture yet.
  draw_ = engine::Host::Current().AddHook(engine::FramePhase::LateUpdate, [this] {
    if (requested_)
      Capture();
  });
}

void BlurSource::OnDisable() {
  draw_.Reset();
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
