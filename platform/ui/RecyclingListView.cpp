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

namespace {

// Sets anchors and pivot only where they differ: each set re-reads the rectangles above, and the
// anchored position set after them puts the transform in place either way.
void SetAnchorsAndPivot(RectTransform& rect, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 pivot) {
  if (rect.anchorMin() != anchorMin || rect.anchorMax() != anchorMax)
    rect.SetAnchors(anchorMin, anchorMax);
  if (rect.pivot() != pivot)
    rect.SetPivot(pivot);
}

}  // namespace

void RecyclingListView::OnHoldersPositioned() {
  RectTransform* body = content.Get();
  if (body == nullptr)
    return;
  const bool vertical = Params().axis == ScrollAxis::Vertical;
  // The content spans every item and slides by the scroll offset: up for a vertical list, left
  // for a horizontal one.
  if (vertical) {
    SetAnchorsAndPivot(*body, {0, 1}, {1, 1}, {0.5f, 1});
    body->SetSizeDelta({body->sizeDelta().x, ContentSize()});
    body->SetAnchoredPosition({0, ScrollOffset()});
  } else {
    SetAnchorsAndPivot(*body, {0, 0}, {0, 1}, {0, 0.5f});
    body->SetSizeDelta({ContentSize(), body->sizeDelta().y});
    body->SetAnchoredPosition({-ScrollOffset(), 0});
  }
  const Rect bodyRect = body->rect();
  const int cells = Params().cellsPerLine;
  const float across = vertical ? bodyRect.width : bodyRect.height;
  const float cell = cellCrossSize > 0 ? cellCrossSize : across / static_cast<float>(cells);
  const bool stretch = cells == 1 && cellCrossSize <= 0;
  // Rows keep their place in the content while it slides: a row is placed again only once it
  // shows another item or its item moved or resized, or when the content itself changed.
  const RowFrame frame{bodyRect, cell, vertical};
  const bool everyRow = frame != placedIn_;
  placedIn_ = frame;
  for (ItemViewsHolder* holder : VisibleHolders()) {
    if (holder->placed && !everyRow)
      continue;
    auto* row = dynamic_cast<RecyclingViewsHolder*>(holder);
    RectTransform* rect = row != nullptr ? row->root.Get() : nullptr;
    if (rect == nullptr)
      continue;
    const float crossPosition = static_cast<float>(holder->cellInLine) * cell;
    if (vertical) {
      SetAnchorsAndPivot(*rect, {0, 1}, {stretch ? 1.0f : 0.0f, 1}, {0, 1});
      rect->SetSizeDelta({stretch ? 0 : cell, holder->size});
      rect->SetAnchoredPosition({crossPosition, -holder->position});
    } else {
      SetAnchorsAndPivot(*rect, {0, stretch ? 0.0f : 1.0f}, {0, 1}, {0, 1});
      rect->SetSizeDelta({holder->size, stretch ? 0 : cell});
      rect->SetAnchoredPosition({holder->position, -crossPosition});
    }
    holder->placed = true;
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
