// The root component of a screen's or popup's view. It shows and hides the whole view through
// the alpha of its canvas group (a view takes touches only while fully shown), plays its intro
// and outro through the screen transition on the same object, and tells its presenter when it
// has opened, closed or been destroyed.
#pragma once

#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Canvas.h"
#include "screens/base/IScreenPresenter.h"
#include "screens/transitions/UIScreenTransition.h"

namespace zorrel::screens {

class BaseView : public engine::Component, public IScreenView {
 public:
  // Set in the template, or else the canvas group and the transition on the same object.
  engine::Ref<ui::CanvasGroup> viewRoot;
  engine::Ref<UIScreenTransition> screenTransition;

  engine::Transform& RectTransform() const final { return transform(); }
  // False until the view has finished setting itself up (when its component is created).
  bool IsReadyToUse() const final { return isReadyToUse_; }

  // Visible and touchable at once, then the intro plays; then ViewDidOpen.
  async::Task<> Open() override;
  // The outro plays, then the view is invisible; then ViewDidClose.
  async::Task<> Close() override;
  // At once, without a transition or an event.
  void Hide() final;
  void Show() final;
  void DestroySelf() final;
  Subscription AddViewDidClose(std::function<void()> listener) final {
    return viewDidClose_.Subscribe(std::move(listener));
  }
  Subscription AddViewDidOpen(std::function<void()> listener) final {
    return viewDidOpen_.Subscribe(std::move(listener));
  }
  Subscription AddViewDidDestroy(std::function<void()> listener) final {
    return viewDidDestroy_.Subscribe(std::move(listener));
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  virtual engine::Ref<ui::CanvasGroup> ViewRoot() const { return viewRoot; }
  virtual void SetViewRoot(engine::Ref<ui::CanvasGroup> value) { viewRoot = value; }
  UIScreenTransition* ScreenTransition() const { return screenTransition.Get(); }
  virtual void OnViewCreated() {}
  virtual void OnViewStarted() {}
  virtual void OnViewDestroying() {}

 private:
  void SetAlpha(float alpha);

  Event<> viewDidClose_;
  Event<> viewDidOpen_;
  Event<> viewDidDestroy_;

  bool isReadyToUse_ = false;
};
ZORREL_REFLECT_CLASS(BaseView, (reflect::Abstract), viewRoot, screenTransition)

}  // namespace zorrel::screens
