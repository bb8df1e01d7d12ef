/*
 * Shows a short text in a panel that sizes itself to the label, waits, fades out and hides. Init
 * registers the component as the run's instance, which the static ShowMessage looks up. The wait
 * and the fade share one tween handle, animationTweenCase, so a new message, a click or
 * destruction can cancel whichever is under way.
 */
#include "core/template/effects/FloatingMessage.h"

#include "core/tween/Tween.h"
#include "core/tween/UiTweenCases.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace zorrel::core {

namespace {
struct FloatingMessageState {
  engine::Ref<FloatingMessage> floatingMessage;
};
FloatingMessageState& State() {
  return engine::Host::Current().Get<FloatingMessageState>();
}
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<FloatingMessage>("FloatingMessage"), true);
}  // namespace

FloatingMessage* FloatingMessage::Instance() {
  return State().floatingMessage.Get();
}

void FloatingMessage::Init() {
  State().floatingMessage = this;
  // The label doubles as a button, so clicking the text dismisses the message early.
  if (ui::Text* label = floatingText.Get()) {
    auto& button = label->gameObject().GetOrAddComponent<ui::Button>();
    click_ = button.onClick.AddListener([this] { OnPanelClick(); });
  }
}

void FloatingMessage::KillAnimation() {
  if (animationTweenCase && !animationTweenCase->isCompleted)
    animationTweenCase->Kill();
  animationTweenCase.reset();
}

// Callers cancel the running tween first, because the handle is overwritten here.
void FloatingMessage::FadeOut(float time) {
  ui::CanvasGroup* group = windowCanvasGroup.Get();
  ui::RectTransform* window = windowRectTransform.Get();
  if (group == nullptr || window == nullptr)
    return;
  engine::Ref<ui::RectTransform> panel(window);
  animationTweenCase = TweenExtensions::DOFade(*group, 0.0f, {time, 0, true})
                           ->SetEasing(Ease::Type::CircOut)
                           ->OnComplete([panel] {
                             // The window is deactivated once the fade ends; ShowMessage has to
                             // activate it again.
                             if (ui::RectTransform* alive = panel.Get())
                               alive->gameObject().SetActive(false);
                           });
}

void FloatingMessage::ShowMessage(std::string_view message, float timeMultiplier) {
  FloatingMessage* self = Instance();
  if (self == nullptr) {
    engine::Debug::Log(std::string("[Floating Message]: ") + std::string(message));
    engine::Debug::LogError(
        "[Floating Message]: ShowMessage() method has called, but module isn't initialized! Add "
        "Floating Message module to Project Init Settings.");
    return;
  }
  // Cancels the previous message's wait or fade, which would otherwise hide the new text too
  // early.
  self->KillAnimation();
  if (ui::Text* label = self->floatingText.Get())
    label->SetText(message);
  // The label's size is known once its layout has been rebuilt, on the next frame.
  engine::Ref<FloatingMessage> ref(self);
  Tween::NextFrame([ref] {
    FloatingMessage* alive = ref.Get();
    if (alive == nullptr)
      return;
    ui::Text* label = alive->floatingText.Get();
    ui::Image* panel = alive->panelImage.Get();
    if (label == nullptr || panel == nullptr)
      return;
    ui::RectTransform* labelRect = label->rectTransform();
    ui::RectTransform* panelRect = panel->rectTransform();
    if (labelRect == nullptr || panelRect == nullptr)
      return;
    // The label takes its preferred size and the panel adds its padding: a 200 by 40 label with
    // padding 30 by 20 gives a 230 by 60 panel.
    labelRect->SetSizeDelta({label->preferredWidth(), label->preferredHeight()});
    panelRect->SetAnchoredPosition(labelRect->anchoredPosition());
    panelRect->SetSizeDelta(labelRect->sizeDelta() + alive->panelPadding);
  });
  if (ui::RectTransform* window = self->windowRectTransform.Get()) {
    window->gameObject().SetActive(true);
    window->transform().SetLocalScale({1, 1, 0});
  }
  // An interrupted or finished fade leaves the alpha below 1.
  if (ui::CanvasGroup* group = self->windowCanvasGroup.Get())
    group->alpha = 1;
  // Both times scale together: a multiplier of 2 waits 3 and then fades over 1. FadeOut replaces
  // this handle with that of the fade.
  self->animationTweenCase = Tween::DelayedCall(
      1.5f * timeMultiplier,
      [ref, timeMultiplier] {
        if (FloatingMessage* alive = ref.Get())
          alive->FadeOut(0.5f * timeMultiplier);
      },
      true);
}

void FloatingMessage::OnPanelClick() {
  KillAnimation();
  FadeOut(0.3f);
}

void FloatingMessage::OnDestroy() {
  KillAnimation();
  // Clears the registration only if it is still this one, so a newer instance stays registered.
  if (State().floatingMessage == this)
    State().floatingMessage.Reset();
}

}  // namespace zorrel::core
