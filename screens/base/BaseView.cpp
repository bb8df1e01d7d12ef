#include "screens/base/BaseView.h"

#include "platform/engine/GameObject.h"

namespace zorrel::screens {

void BaseView::Awake() {
  if (!ViewRoot())
    SetViewRoot(GetComponent<ui::CanvasGroup>());
  SetAlpha(0);
  OnViewCreated();
  isReadyToUse_ = true;
}

void BaseView::Start() {
  OnViewStarted();
}

void BaseView::OnDestroy() {
  OnViewDestroying();
  ViewDidDestroy.Invoke();
}

async::Task<> BaseView::Open() {
  SetAlpha(1);
  ViewDidOpen.Invoke();
  co_return;
}

async::Task<> BaseView::Close() {
  SetAlpha(0);
  ViewDidClose.Invoke();
  co_return;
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
