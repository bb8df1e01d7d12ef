// The template's button: squeezes when pressed (by a tween or by its animator's triggers) and
// calls back when released over the object it was pressed on; a press dragged off and released
// elsewhere is no click. The settings panel's buttons share a small base of their own.
#pragma once

#include <string>

#include "core/tween/TweenCase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/PointerEvents.h"

namespace zorrel::animation {
class Animator;
}
namespace zorrel::ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace zorrel::ui

namespace zorrel::core {

class BaseButton : public engine::Component,
                   public ui::IPointerDownHandler,
                   public ui::IPointerUpHandler {
 public:
  enum class AnimationType { Tween = 0, Animator = 1 };

  render::Color normalColor = render::colors::white;
  render::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  engine::Ref<ui::Graphic> graphic;
  engine::Ref<ui::CanvasGroup> canvasGroup;
  AnimationType animationType = AnimationType::Tween;
  engine::Ref<animation::Animator> animator;
  std::string pointerDownTrigger = "PointerDown";
  std::string pointerUpTrigger = "PointerUp";

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  bool EnableAnimator() const;
  void SetEnableAnimator(bool value);
  bool IsClickCanceled() const { return isClickCanceled; }

  void OnPointerUp(ui::PointerEventData& data) override;
  void OnPointerDown(ui::PointerEventData& data) override;
  void Awake() override;
  // Derived buttons call this with their own callback.
  virtual void OnClick(TweenCallback callback = {});

 protected:
  bool interactable = true;

 private:
  void CompleteTween();
  TweenCasePtr tween;
  bool isClickCanceled = false;
  std::uint64_t lastPointerDownObjectHash = 0;
  int pointerDownParameter = 0;
  int pointerUpParameter = 0;
};

class SettingsButtonBase : public engine::Component {
 public:
  void Init(int buttonIndex, engine::Component& panel);
  virtual bool IsActive() const = 0;
  virtual void OnClick() = 0;

  int Index() const { return index; }
  ui::RectTransform* RectTransform() const { return rectTransform_.Get(); }

 protected:
  int index = 0;
  engine::Ref<engine::Component> settingsPanel;

 private:
  engine::Ref<ui::RectTransform> rectTransform_;
};

}  // namespace zorrel::core
