/*
 * Awake publishes the overlay's canvas group and text in state held by the host, and the static
 * calls work on that state. SetText starts a fade-out and schedules a delayed call that swaps the
 * text and fades back in. Both directions go through Fade, which keeps one current tween.
 */
#include "economy/ui/TutorialOverlayText.h"

#include <utility>

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/tween/UiTweenCases.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace zorrel::economy {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<TutorialOverlayText>(), true);
}  // namespace

TutorialOverlayText::Shared& TutorialOverlayText::Statics() {
  return engine::Host::Current().Get<Shared>();
}

void TutorialOverlayText::Awake() {
  Shared& shared = Statics();
  shared.canvasGroup = GetComponent<ui::CanvasGroup>();
  shared.TutorialText = tutorialText;
}

void TutorialOverlayText::SetText(std::string text) {
  HideText();
  ui::CanvasGroup* group = Statics().canvasGroup.Get();
  if (group == nullptr)
    return;
  // The delay equals the duration used in Fade, so the text changes when the old message has faded
  // out; keep the two numbers equal.
  core::TweenCasePtr call = core::Tween::DelayedCall(0.25f, [text = std::move(text)] {
    if (ui::Text* shown = Statics().TutorialText.Get())
      shown->SetText(text);
    ShowText();
  });
  if (call)
    call->SetLifetime(group->gameObject().Lifetime());
}

void TutorialOverlayText::HideText() {
  Fade(0);
}

void TutorialOverlayText::ShowText() {
  Fade(1);
}

void TutorialOverlayText::Fade(float alpha) {
  Shared& shared = Statics();
  ui::CanvasGroup* group = shared.canvasGroup.Get();
  if (group == nullptr)
    return;
  // An earlier fade left running would keep writing the same alpha as the new one.
  core::TweenExtensions::KillActive(shared.tweenCase);
  shared.tweenCase = core::TweenExtensions::DOFade(*group, alpha, 0.25f);
}

}  // namespace zorrel::economy
