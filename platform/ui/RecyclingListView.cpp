#include "platform/ui/RecyclingListView.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::ui {

void RecyclingViewsHolder::Init(RectTransform& instance, RectTransform& contentRect,
                                int itemIndex) {
  root = &instance;
  ItemIndex = itemIndex;
  instance.transform().SetParent(&contentRect.transform(), false);
  instance.gameObject().SetActive(true);
  active = true;
  CollectViews();
}

void RecyclingViewsHolder::SetActive(bool value) {
  ItemViewsHolder::SetActive(value);
  if (RectTransform* rect = root.Get())
    rect->gameObject().SetActive(value);
}

RectTransform* RecyclingListView::View() const {
  if (RectTransform* view = viewport.Get())
    return view;
  return GetComponent<RectTransform>();
}

float RecyclingListView::ScaleToCanvas() const {
  const auto* canvas = GetComponentInParent<Canvas>(true);
  return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

void RecyclingListView::Start() {
  if (const RectTransform* view = View()) {
    const int axis = Params().axis == ScrollAxis::Vertical ? 1 : 0;
    SetViewportSize(view->rect().size()[axis]);
  }
  Initialize();
}

void RecyclingListView::OnHoldersPositioned() {
  RectTransform* body = content.Get();
  if (body == nullptr)
    return;
  const bool vertical = Params().axis == ScrollAxis::Vertical;
  // The content spans every item and slides by the scroll offset: up for a vertical list, left
  // for a horizontal one.
  if (vertical) {
    body->SetAnchors({0, 1}, {1, 1});
    body->SetPivot({0.5f, 1});
    body->SetSizeDelta({body->sizeDelta().x, ContentSize()});
    body->SetAnchoredPosition({0, ScrollOffset()});
  } else {
    body->SetAnchors({0, 0}, {0, 1});
    body->SetPivot({0, 0.5f});
    body->SetSizeDelta({ContentSize(), body->sizeDelta().y});
    body->SetAnchoredPosition({-ScrollOffset(), 0});
  }
  const int cells = Params().cellsPerLine;
  const float across = vertical ? body->rect().width : body->rect().height;
  const float cell = cellCrossSize > 0 ? cellCrossSize : across / static_cast<float>(cells);
  for (ItemViewsHolder* holder : VisibleHolders()) {
    auto* row = dynamic_cast<RecyclingViewsHolder*>(holder);
    RectTransform* rect = row != nullptr ? row->root.Get() : nullptr;
    if (rect == nullptr)
      continue;
    const bool stretch = cells == 1 && cellCrossSize <= 0;
    const float crossPosition = static_cast<float>(holder->cellInLine) * cell;
    if (vertical) {
      rect->SetAnchors({0, 1}, {stretch ? 1.0f : 0.0f, 1});
      rect->SetPivot({0, 1});
      rect->SetSizeDelta({stretch ? 0 : cell, holder->size});
      rect->SetAnchoredPosition({crossPosition, -holder->position});
    } else {
      rect->SetAnchors({0, stretch ? 0.0f : 1.0f}, {0, 1});
      rect->SetPivot({0, 1});
      rect->SetSizeDelta({holder->size, stretch ? 0 : cell});
      rect->SetAnchoredPosition({holder->position, -crossPosition});
    }
  }
}

void RecyclingListView::OnBeginDrag(PointerEventData& data) {
  dragStartOffset_ = ScrollOffset();
  dragStartPointer_ = data.pressPosition;
}

void RecyclingListView::OnDrag(PointerEventData& data) {
  const glm::vec2 moved = (data.position - dragStartPointer_) / ScaleToCanvas();
  // A finger pushing the list up shows what lies below; pushing it left shows what lies right.
  const float along = Params().axis == ScrollAxis::Vertical ? moved.y : -moved.x;
  SetScrollOffset(dragStartOffset_ + along);
}

}  // namespace zorrel::ui
