// The recycling list as a UI component: a viewport, a content rectangle that is as long as all
// items together, and holder rows placed in it. Dragging the viewport scrolls. An adapter derives
// it, creates holders (instantiating its row template under the content) and fills them.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RecyclingList.h"

namespace zorrel::ui {

class RectTransform;

// A row or cell whose view is an object under the list's content.
class RecyclingViewsHolder : public ItemViewsHolder {
 public:
  engine::Ref<RectTransform> root;

  // Takes `instance` (a copy of the row template) as this holder's root, under `content`,
  // activated, and collects its views.
  void Init(RectTransform& instance, RectTransform& content, int itemIndex);
  void SetActive(bool value) override;
  // Where a derived holder finds its child views.
  virtual void CollectViews() {}
};

class RecyclingListView : public engine::Component,
                          public RecyclingList,
                          public IBeginDragHandler,
                          public IDragHandler {
 public:
  engine::Ref<RectTransform> content;
  engine::Ref<RectTransform> viewport;  // none: its own rectangle
  float cellCrossSize = 0;              // grid: a cell's width (vertical) or height; 0 = even split

  // Sizes the list to its viewport and shows the first items.
  void Start() override;

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 protected:
  void OnHoldersPositioned() override;

 private:
  RectTransform* View() const;
  float ScaleToCanvas() const;
  // The content rectangle and cell the rows were last placed in: when either changes, every
  // row is placed again.
  struct RowFrame {
    Rect content;
    float cell = 0;
    bool vertical = true;
    friend bool operator==(const RowFrame&, const RowFrame&) = default;
  };
  RowFrame placedIn_{};
  float dragStartOffset_ = 0;
  glm::vec2 dragStartPointer_{0, 0};
};

}  // namespace zorrel::ui
