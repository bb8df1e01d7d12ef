/*
 * Turns a view's visibility into the alpha of its canvas group and raises events around its
 * transition. Awake finds the group and transition and hides the view, so nothing shows before
 * Open or Show. Open and Close wait for the animation if there is a transition, then raise their
 * event.
 */
#include "screens/base/BaseView.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "screens/transitions/UIScreenTransition.h"

namespace zorrel::screens {

void BaseView::Awake() {
  if (!ViewRoot())
    SetViewRoot(GetComponent<ui::CanvasGroup>());
  if (!screenTransition) {
    screenTransition = GetComponent<UIScreenTransition>();
    if (!screenTransition) {
      engine::Debug::LogError("Can not find UIScreenTransition component in " + name() + " screen");
    }
  }
  // Must follow the root lookup, because SetAlpha does nothing without a group. OnViewCreated then
  // runs on a hidden view, before the view reports ready.
  SetAlpha(0);
  OnViewCreated();
  isReadyToUse_ = true;
}

void BaseView::Start() {
  OnViewStarted();
}

void BaseView::OnDestroy() {
  OnViewDestroying();
  viewDidDestroy_.Invoke();
}

async::Task<> BaseView::Open() {
  SetAlpha(1);
  if (UIScreenTransition* transition = ScreenTransition())
    co_await transition->PlayIntroAnim().WithCancellation(Lifetime());
  viewDidOpen_.Invoke();
}

async::Task<> BaseView::Close() {
  if (UIScreenTransition* transition = ScreenTransition())
    co_await transition->PlayOutroAnim().WithCancellation(Lifetime());
  SetAlpha(0);
  viewDidClose_.Invoke();
}

void BaseView::Hide() {
  SetAlpha(0);
}

void BaseView::Show() {
  SetAlpha(1);
}

void BaseView::DestroySelf() {
  engine::Object::Destroy(&gameObject());
}

void BaseView::SetAlpha(float alpha) {
  ui::CanvasGroup* group = ViewRoot().Get();
  if (group == nullptr)
    return;
  group->alpha = alpha;
  group->blocksRaycasts = alpha >= 1;
}

}  // namespace zorrel::screens
