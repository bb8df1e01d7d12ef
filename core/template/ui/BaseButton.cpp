/*
 * Turns pointer presses into a squeeze and a guarded click callback. Pointer-down remembers the
 * object under the finger and shrinks the graphic or fires a trigger; pointer-up compares objects,
 * then calls the virtual OnClick, which plays the release and runs the callback after it. Both
 * phases share one tween handle, finished before a new one starts.
 */
#include "core/template/ui/BaseButton.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::core {

void BaseButton::SetInteractable(bool value) {
  interactable = value;
  if (ui::Graphic* target = graphic.Get())
    target->color = value ? normalColor : disabledColor;
  if (ui::CanvasGroup* group = canvasGroup.Get())
    group->alpha = value ? 1.0f : disabledColor.a;
}

bool BaseButton::EnableAnimator() const {
  const animation::Animator* found = animator.Get();
  return found != nullptr && found->enabled();
}

void BaseButton::SetEnableAnimator(bool value) {
  engine::Debug::Log(std::string("Enable property: ") + (value ? "True" : "False"));
  if (animation::Animator* found = animator.Get())
    found->SetEnabled(value);
}

void BaseButton::Awake() {
  if (animationType == AnimationType::Animator) {
    // Hashed once here, and only for the animator type, so the type and trigger names must be set
    // before Awake.
    pointerDownParameter = animation::Animator::StringToHash(pointerDownTrigger);
    pointerUpParameter = animation::Animator::StringToHash(pointerUpTrigger);
  }
}

void BaseButton::CompleteTween() {
  if (tween && !tween->isCompleted)
    tween->Complete();
  tween.reset();
}

void BaseButton::OnPointerDown(ui::PointerEventData& data) {
  const engine::GameObject* pressed = data.pointerCurrentRaycast.gameObject.Get();
  // Recorded even when the button is not interactable, so the comparison on release never uses an
  // older press.
  lastPointerDownObjectHash = pressed != nullptr ? pressed->GetInstanceID() : 0;
  CompleteTween();
  if (!interactable)
    return;
  if (animationType == AnimationType::Animator) {
    if (animation::Animator* found = animator.Get())
      found->SetTrigger(pointerDownParameter);
  } else if (ui::Graphic* target = graphic.Get()) {
    tween =
        TweenExtensions::DOScale(*target, 0.9f, {0.04f, 0, true})->SetEasing(Ease::Type::QuadOut);
  }
}

void BaseButton::OnPointerUp(ui::PointerEventData& data) {
  const engine::GameObject* released = data.pointerCurrentRaycast.gameObject.Get();
  // Must be set before OnClick, whose callback reads it. Releasing over nothing also cancels.
  isClickCanceled = released == nullptr || released->GetInstanceID() != lastPointerDownObjectHash;
  OnClick();
}

// A cancelled press still plays the release, so the graphic returns to full size; only the
// callback is withheld.
void BaseButton::OnClick(TweenCallback callback) {
  CompleteTween();
  if (!interactable)
    return;
  // The callback runs later, when the button may already be destroyed, so it holds a checked
  // reference instead of this.
  engine::Ref<BaseButton> self(this);
  auto call = [self, callback] {
    BaseButton* alive = self.Get();
    if (alive != nullptr && !alive->isClickCanceled && callback)
      callback();
  };
  if (animationType == AnimationType::Animator) {
    if (animation::Animator* found = animator.Get())
      found->SetTrigger(pointerUpParameter);
    tween = Tween::DelayedCall(0.075f, call);
  } else if (ui::Graphic* target = graphic.Get()) {
    tween = TweenExtensions::DOScale(*target, 1.0f, {0.04f, 0, true})
                ->SetEasing(Ease::Type::QuadIn)
                ->OnComplete(call);
  } else {
    call();
  }
}

// Looks up the rectangle once; RectTransform() depends on this having run.
void SettingsButtonBase::Init(int buttonIndex, engine::Component& panel) {
  index = buttonIndex;
  settingsPanel = panel;
  rectTransform_ = GetComponent<ui::RectTransform>();
}

}  // namespace zorrel::core
