// The root component of a screen's or popup's view. It shows and hides the whole view through
// the alpha of its canvas group (a view takes touches only while fully shown) and tells its
// presenter when it has opened, closed or been destroyed.
#pragma once

#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Canvas.h"
#include "screens/base/IScreenPresenter.h"

namespace zorrel::screens {

class BaseView : public engine::Component, public IUIView {
 public:
  // Set in the template, or else the canvas group on the same object.
  engine::Ref<ui::CanvasGroup> viewRoot;

  Event<> ViewDidClose;
  Event<> ViewDidOpen;
  Event<> ViewDidDestroy;

  // False until the view has finished setting itself up.
  bool IsReadyToUse() const { return isReadyToUse_; }

  // Visible and touchable at once, then raises ViewDidOpen.
  virtual async::Task<> Open();
  // Invisible, then raises ViewDidClose.
  virtual async::Task<> Close();
  // At once, without a transition or an event.
  void Hide();
  void Show();
  void DestroySelf();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  virtual engine::Ref<ui::CanvasGroup> ViewRoot() const { return viewRoot; }
  virtual void SetViewRoot(engine::Ref<ui::CanvasGroup> value) { viewRoot = value; }
  virtual void OnViewCreated() {}
  virtual void OnViewStarted() {}
  virtual void OnViewDestroying() {}

 private:
  void SetAlpha(float alpha);

  bool isReadyToUse_ = false;
};
ZORREL_REFLECT_CLASS(BaseView, (reflect::Abstract), viewRoot)

}  // namespace zorrel::screens
