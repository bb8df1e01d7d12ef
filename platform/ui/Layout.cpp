/*
 * Turns the size wishes of UI elements into rectangles. Changes only mark a root; a late-update
 * hook then rebuilds each queued root, and a caller that can't wait may run the same rebuild at
 * once. A rebuild lists the active objects below the root, lets groups total their children from
 * the leaves up, then lets fitters and groups set rectangles from the root down, first for width
 * and then for height. Groups and fitters read sizes through LayoutUtility, so the totals must be
 * worked out before anything is placed.
 */
#include "platform/ui/Layout.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::ui {
namespace {

// Roots waiting for a rebuild at the end of the frame's late update.
struct LayoutQueue {
  // Refs, not pointers: a root may be gone by the time the hook runs, and is then skipped.
  std::vector<engine::Ref<RectTransform>> roots;
  bool rebuilding = false;
  Subscription hook;
  LayoutQueue() {
    // The hook captures `this`, so the queue must keep its address for as long as the hook lives.
    hook = engine::Host::Current().AddHook(engine::FramePhase::LateUpdate, [this] {
      // The list is taken out first, so a root marked during these rebuilds joins a fresh list for
      // the next run instead of growing the one being walked.
      auto pending = std::move(roots);
      roots.clear();
      for (auto& root : pending) {
        if (RectTransform* rect = root.Get())
          LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
      }
    });
  }
};

template <class T, class Visit>
void ForEach(const engine::GameObject& object, Visit&& visit) {
  for (const auto& component : object.components()) {
    if (!component->isActiveAndEnabled())
      continue;
    if (auto* found = dynamic_cast<T*>(component.get()))
      visit(*found);
  }
}

// Lists parents before their children, which is why walking the list backwards meets children
// first. An inactive object drops its whole subtree.
void Collect(engine::Transform& at, std::vector<engine::GameObject*>& out) {
  if (!at.gameObject().activeInHierarchy())
    return;
  out.push_back(&at.gameObject());
  for (engine::Transform* child : at.children())
    Collect(*child, out);
}

bool IgnoresLayout(const RectTransform& rect) {
  const auto* element = rect.GetComponent<LayoutElement>();
  return element != nullptr && element->isActiveAndEnabled() && element->ignoreLayout;
}

// The value the elements of `rect` agree on for one axis and one kind of size.
template <class Read>
float Agreed(const RectTransform& rect, Read&& read, float fallback) {
  // An image wanting 80 at priority 0 loses to a layout element wanting 50 at priority 1, giving
  // 50. If the layout element says -1 it is passed over and 80 stands. Two equal priorities
  // wanting 50 and 70 give 70.
  int bestPriority = -1000000;
  float best = fallback;
  bool found = false;
  ForEach<ILayoutElement>(rect.gameObject(), [&](ILayoutElement& element) {
    if (auto* le = dynamic_cast<LayoutElement*>(&element); le != nullptr && le->ignoreLayout)
      return;
    const float value = read(element);
    if (value < 0)
      return;
    const int priority = element.layoutPriority();
    if (!found || priority > bestPriority) {
      best = value;
      bestPriority = priority;
      found = true;
    } else if (priority == bestPriority) {
      best = std::max(best, value);
    }
  });
  return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return Agreed(
      rect, [axis](ILayoutElement& e) { return axis == 0 ? e.minWidth() : e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  const float preferred = Agreed(
      rect,
      [axis](ILayoutElement& e) { return axis == 0 ? e.preferredWidth() : e.preferredHeight(); },
      0);
  // Preferred never falls below the minimum: a minimum of 60 with a preferred 40 gives 60.
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return Agreed(
      rect,
      [axis](ILayoutElement& e) { return axis == 0 ? e.flexibleWidth() : e.flexibleHeight(); }, 0);
}

// Starts at `rect` itself and doesn't climb to a group above; MarkLayoutForRebuild does that
// before queueing.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  auto& queue = engine::Host::Current().Get<LayoutQueue>();
  // A rebuild started inside another leaves the flag set, so only the outermost call clears it.
  const bool outer = !queue.rebuilding;
  queue.rebuilding = true;
  std::vector<engine::GameObject*> objects;
  // These are plain pointers held through both axes, so layout callbacks must not destroy objects
  // of this subtree.
  Collect(rect.transform(), objects);
  // Width is finished before height starts, because a height can depend on the width, as with the
  // rows of a grid.
  for (int axis = 0; axis < 2; ++axis) {
    // Sizes bottom-up: children before their parents.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
      ForEach<ILayoutCalculator>(**it, [axis](ILayoutCalculator& c) {
        if (axis == 0) {
          c.CalculateLayoutInputHorizontal();
        } else {
          c.CalculateLayoutInputVertical();
        }
      });
    }
    // Placement top-down: an object sizes itself before it places its children.
    for (engine::GameObject* object : objects) {
      auto run = [axis](ILayoutController& c) {
        if (axis == 0) {
          c.SetLayoutHorizontal();
        } else {
          c.SetLayoutVertical();
        }
      };
      // Fitters go first so that a group on the same object shares out the fitted size, not the
      // old one.
      ForEach<ILayoutSelfController>(*object, run);
      ForEach<ILayoutGroup>(*object, run);
    }
  }
  if (outer)
    queue.rebuilding = false;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  // The rebuild starts at the highest group above that lays this element out.
  RectTransform* root = &rect;
  for (RectTransform* parent = rect.parentRect(); parent != nullptr;
       parent = parent->parentRect()) {
    bool isGroup = false;
    ForEach<ILayoutGroup>(parent->gameObject(), [&](ILayoutGroup&) { isGroup = true; });
    // The climb ends at the first parent without an enabled group. A text in a row in a column
    // queues the column; groups beyond a plain parent are not reached.
    if (!isGroup)
      break;
    root = parent;
  }
  auto& queue = engine::Host::Current().Get<LayoutQueue>();
  const engine::Ref<RectTransform> ref(root);
  // Several children of one column lead to the same root, which is queued once.
  if (std::find(queue.roots.begin(), queue.roots.end(), ref) == queue.roots.end()) {
    queue.roots.push_back(ref);
  }
}

bool LayoutRebuilder::IsRebuildingLayout() {
  // There may be no queue yet, in which case no rebuild can be running.
  auto* queue = engine::Host::Current().TryGet<LayoutQueue>();
  return queue != nullptr && queue->rebuilding;
}

void LayoutGroup::OnEnable() {
  if (auto* rect = GetComponent<RectTransform>())
    LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::OnDisable() {
  // A disabled group no longer gives sizes, so the groups above it have to lay out again.
  if (auto* rect = GetComponent<RectTransform>())
    LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::OnRectTransformDimensionsChange() {
  if (auto* rect = GetComponent<RectTransform>())
    LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (engine::Transform* child : transform().children()) {
    if (!child->gameObject().activeInHierarchy())
      continue;
    auto* rect = child->GetComponent<RectTransform>();
    if (rect != nullptr && !IgnoresLayout(*rect))
      out.push_back(rect);
  }
  return out;
}

glm::vec2 LayoutGroup::Alignment() const {
  // Relies on TextAnchor listing its values row by row, three to a row: LowerCenter is 7, giving
  // 0.5 across and 1 down. Reordering the enum would break this.
  const int a = static_cast<int>(childAlignment);
  return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position, float size) const {
  glm::vec2 min = child.anchorMin();
  glm::vec2 max = child.anchorMax();
  // Along x from the left edge, along y from the top edge.
  min[axis] = max[axis] = axis == 0 ? 0.0f : 1.0f;
  child.SetAnchors(min, max);
  glm::vec2 sizeDelta = child.sizeDelta();
  sizeDelta[axis] = size;
  child.SetSizeDelta(sizeDelta);
  glm::vec2 anchored = child.anchoredPosition();
  const glm::vec2 pivot = child.pivot();
  // Position 10, size 40 and a centred pivot give 30 along x and -30 along y, since y grows
  // upwards while positions are counted down from the top.
  anchored[axis] = axis == 0 ? position + size * pivot.x : -position - size * (1 - pivot.y);
  child.SetAnchoredPosition(anchored);
}

AxisLayout HorizontalOrVerticalLayoutGroup::AxisSettings(int axis) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  // Spacing applies only along the main axis; across it the children don't follow one another.
  return {.paddingStart = axis == 0 ? padding.left : padding.top,
          .paddingEnd = axis == 0 ? padding.right : padding.bottom,
          .spacing = axis == MainAxis() ? spacing : 0,
          .alignment = Alignment()[axis],
          .controlSize = control,
          .forceExpand = expand};
}

void HorizontalOrVerticalLayoutGroup::Calculate(int axis) {
  const auto children = Children();
  const AxisLayout settings = AxisSettings(axis);
  sizes_.resize(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    const RectTransform& child = *children[i];
    if (settings.controlSize) {
      sizes_[i] = {LayoutUtility::GetMinSize(child, axis),
                   LayoutUtility::GetPreferredSize(child, axis),
                   LayoutUtility::GetFlexibleSize(child, axis)};
    } else {
      const float size = child.sizeDelta()[axis];
      // A child whose size isn't controlled offers its present size as both minimum and preferred,
      // with no flexible share.
      sizes_[i] = {size, size, 0};
    }
  }
  totals_[axis] = axis == MainAxis() ? TotalAlong(settings, sizes_) : TotalAcross(settings, sizes_);
}

void HorizontalOrVerticalLayoutGroup::Place(int axis) {
  // Both axes share sizes_, so it is filled again for this one, in the order of Children().
  Calculate(axis);
  auto children = Children();
  if (reverseArrangement && axis == MainAxis()) {
    std::reverse(children.begin(), children.end());
    // Sizes are reversed along with the children so that each index still pairs a child with its
    // own sizes.
    std::reverse(sizes_.begin(), sizes_.end());
  }
  const AxisLayout settings = AxisSettings(axis);
  // The group's object must have a RectTransform. Placement runs top-down, so this size already
  // includes what a fitter or parent group set.
  const float parentSize = GetComponent<RectTransform>()->rect().size()[axis];
  placements_.resize(children.size());
  if (axis == MainAxis()) {
    LayoutAlong(settings, parentSize, sizes_, placements_);
  } else {
    LayoutAcross(settings, parentSize, sizes_, placements_);
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    PlaceChild(*children[i], axis, placements_[i].position, placements_[i].size);
  }
}

GridLayout GridLayoutGroup::Settings() const {
  return {.cellSize = cellSize,
          .spacing = spacing,
          .paddingLeft = padding.left,
          .paddingRight = padding.right,
          .paddingTop = padding.top,
          .paddingBottom = padding.bottom,
          .constraint = constraint,
          .constraintCount = constraintCount,
          .fillColumnsFirst = startAxisVertical,
          .alignment = Alignment()};
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  const auto* rect = GetComponent<RectTransform>();
  const glm::vec2 size =
      GridPreferredSize(Settings(), rect->rect().size(), static_cast<int>(Children().size()));
  // The minimum is a single column: padding of 10 on each side and cells 100 wide give 120.
  totals_[0] = {padding.left + padding.right + cellSize.x, size.x, 0};
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const auto* rect = GetComponent<RectTransform>();
  const glm::vec2 size =
      GridPreferredSize(Settings(), rect->rect().size(), static_cast<int>(Children().size()));
  // Minimum and preferred are equal, so the grid asks for the height of all its rows even as a
  // minimum.
  totals_[1] = {size.y, size.y, 0};
}

// Runs in both the width and the height pass and sets both axes each time; the second run corrects
// cells placed before the height was known.
void GridLayoutGroup::Place() {
  const auto children = Children();
  const glm::vec2 parentSize = GetComponent<RectTransform>()->rect().size();
  const GridLayout settings = Settings();
  const int count = static_cast<int>(children.size());
  for (int i = 0; i < count; ++i) {
    const glm::vec2 at = CellPosition(settings, parentSize, count, i);
    PlaceChild(*children[static_cast<std::size_t>(i)], 0, at.x, cellSize.x);
    PlaceChild(*children[static_cast<std::size_t>(i)], 1, at.y, cellSize.y);
  }
}

void ContentSizeFitter::OnEnable() {
  if (auto* rect = GetComponent<RectTransform>())
    LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ContentSizeFitter::Fit(int axis) {
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  auto* rect = GetComponent<RectTransform>();
  if (mode == FitMode::Unconstrained || rect == nullptr)
    return;
  // The sizes come from this same object's elements, such as its text or group, whose totals the
  // bottom-up pass has just worked out.
  const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                              : LayoutUtility::GetPreferredSize(*rect, axis);
  rect->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

}  // namespace zorrel::ui
