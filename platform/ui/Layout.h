// Automatic layout: elements say the sizes they want (texts and images by their content, a
// layout element by its settings, a group by its children); groups place their children in a row,
// a column or a grid; a content-size fitter sizes its own rectangle. A rebuild runs the passes in
// the toolkit's order: sizes bottom-up, then placement top-down, width before height.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutMath.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::ui {

class RectTransform;

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};
// Controls its own rectangle (fitters); runs before the groups of the same object.
class ILayoutSelfController : public ILayoutController {};
// Controls its children's rectangles.
class ILayoutGroup : public ILayoutController {};
// Works out its sizes before anyone reads them (groups sum their children).
class ILayoutCalculator {
 public:
  virtual ~ILayoutCalculator() = default;
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
};

class LayoutElement : public engine::Component, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidthValue = -1, minHeightValue = -1;
  float preferredWidthValue = -1, preferredHeightValue = -1;
  float flexibleWidthValue = -1, flexibleHeightValue = -1;
  int priority = 1;

  float minWidth() const override { return minWidthValue; }
  float minHeight() const override { return minHeightValue; }
  float preferredWidth() const override { return preferredWidthValue; }
  float preferredHeight() const override { return preferredHeightValue; }
  float flexibleWidth() const override { return flexibleWidthValue; }
  float flexibleHeight() const override { return flexibleHeightValue; }
  int layoutPriority() const override { return priority; }
};

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public engine::Component,
                    public ILayoutElement,
                    public ILayoutGroup,
                    public ILayoutCalculator,
                    public IRectTransformDimensionsListener {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  float minWidth() const override { return totals_[0].min; }
  float preferredWidth() const override { return totals_[0].preferred; }
  float flexibleWidth() const override { return totals_[0].flexible; }
  float minHeight() const override { return totals_[1].min; }
  float preferredHeight() const override { return totals_[1].preferred; }
  float flexibleHeight() const override { return totals_[1].flexible; }

  void OnEnable() override;
  void OnDisable() override;
  // A group that changes size lays its children out again at the end of the frame.
  void OnRectTransformDimensionsChange() override;

 protected:
  // The active children that take part in the layout, in sibling order.
  std::vector<RectTransform*> Children() const;
  glm::vec2 Alignment() const;  // 0..1 per axis, y from the top
  // Places a child on one axis: position from the parent's start edge (left or top).
  void PlaceChild(RectTransform& child, int axis, float position, float size) const;
  LayoutSizes totals_[2];
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool reverseArrangement = false;

  void CalculateLayoutInputHorizontal() override { Calculate(0); }
  void CalculateLayoutInputVertical() override { Calculate(1); }
  void SetLayoutHorizontal() override { Place(0); }
  void SetLayoutVertical() override { Place(1); }

 protected:
  virtual int MainAxis() const = 0;

 private:
  AxisLayout AxisSettings(int axis) const;
  void Calculate(int axis);
  void Place(int axis);
  std::vector<LayoutSizes> sizes_;
  std::vector<AxisPlacement> placements_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 protected:
  int MainAxis() const override { return 0; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 protected:
  int MainAxis() const override { return 1; }
};

class GridLayoutGroup : public LayoutGroup {
 public:
  glm::vec2 cellSize{100, 100};
  glm::vec2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  bool startAxisVertical = false;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { Place(); }
  void SetLayoutVertical() override { Place(); }

 private:
  GridLayout Settings() const;
  void Place();
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public engine::Component, public ILayoutSelfController {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  void OnEnable() override;

 private:
  void Fit(int axis);
};

// The sizes an object's layout elements agree on: the highest priority that has an opinion wins,
// and among equals the largest value.
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
  static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
  static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
  static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
};

class LayoutRebuilder {
 public:
  // Runs every pass on `rect`'s layout root now.
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
  // Runs the passes at the end of this frame's late update (once per root, however often asked).
  static void MarkLayoutForRebuild(RectTransform& rect);
  // True while a rebuild runs: a component that marks itself dirty then must wait a frame.
  static bool IsRebuildingLayout();
};

}  // namespace zorrel::ui
