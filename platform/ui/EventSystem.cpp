/*
 * Turns the primary pointer's state into press, click, drag and enter/exit calls on UI objects.
 * Enabled event systems and raycasters register themselves in a registry held by the host; each
 * time input is applied, the event system enabled last runs Process. That gathers hits from the
 * raycasters, takes the topmost as the target, then runs the press, the hover and drag update, and
 * the release, in that order. These steps share pointer_, which carries the press from frame to
 * frame, so each depends on what the earlier ones left there.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Host.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::ui {
namespace {

struct UiRegistry {
  std::vector<EventSystem*> systems;
  std::vector<GraphicRaycaster*> raycasters;
};
UiRegistry* TryRegistry() {
  // Yields null instead of requiring a host, for callers such as OnDisable that may run when none
  // is current.
  auto* host = engine::Host::TryCurrent();
  return host == nullptr ? nullptr : host->TryGet<UiRegistry>();
}
UiRegistry& Registry() {
  return engine::Host::Current().Get<UiRegistry>();
}

// The object and its parents, nearest first.
void Chain(engine::GameObject* object, std::vector<engine::GameObject*>& out) {
  out.clear();
  for (engine::Transform* at = object ? &object->transform() : nullptr; at != nullptr;
       at = at->parent()) {
    out.push_back(&at->gameObject());
  }
}

bool PassesFilters(const Graphic& graphic, const Canvas& canvas, glm::vec2 point,
                   const render::Camera* camera) {
  for (const engine::Transform* at = &graphic.transform(); at != nullptr; at = at->parent()) {
    for (const auto& component : at->gameObject().components()) {
      // A disabled filter does not take part, so it cannot reject the point.
      if (!component->isActiveAndEnabled())
        continue;
      if (auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(component.get())) {
        if (!filter->IsRaycastLocationValid(point, camera))
          return false;
      }
    }
    // Checked after the canvas object's own components, so a filter on the canvas itself still
    // applies while those above it do not.
    if (&at->gameObject() == &canvas.gameObject())
      break;
  }
  return true;
}

}  // namespace

EventSystem* EventSystem::current() {
  UiRegistry* registry = TryRegistry();
  return registry == nullptr || registry->systems.empty() ? nullptr : registry->systems.back();
}

void EventSystem::OnEnable() {
  Registry().systems.push_back(this);
  inputHook_ = input::InputSystem::Current().OnApplied([this] {
    // Each enabled system has its own hook, but only the one on top of the list acts. When it is
    // disabled, the one enabled before it takes over.
    if (current() == this)
      Process();
  });
}

void EventSystem::OnDisable() {
  inputHook_.Reset();
  if (UiRegistry* registry = TryRegistry())
    std::erase(registry->systems, this);
  // A press in progress is forgotten: lifting the finger later clicks nothing.
  pointer_ = PointerEventData{};
  pointerOver_ = false;
  hits_.clear();
}

bool EventSystem::IsPointerOverGameObject() const {
  return pointerOver_;
}

void EventSystem::RaycastAll(glm::vec2 position, std::vector<RaycastResult>& results) const {
  results.clear();
  for (const GraphicRaycaster* raycaster : GraphicRaycaster::All()) {
    raycaster->Raycast(position, results);
  }
  // Sorting order outranks depth: a graphic at depth 2 on a canvas of order 1 comes before one at
  // depth 7 on a canvas of order 0. Full ties keep the order in which the raycasters were enabled.
  std::stable_sort(results.begin(), results.end(),
                   [](const RaycastResult& a, const RaycastResult& b) {
                     if (a.sortingOrder != b.sortingOrder)
                       return a.sortingOrder > b.sortingOrder;
                     return a.depth > b.depth;
                   });
}

void EventSystem::Process() {
  const input::Pointer& primary = input::InputSystem::Current().Primary();
  pointer_.delta = primary.position - pointer_.position;
  pointer_.position = primary.position;
  // The frame of the lift counts as touching, because Release needs to know what is under the
  // finger at that moment.
  const bool touching = primary.pressed || primary.wentDown || primary.wentUp;
  if (touching) {
    RaycastAll(primary.position, hits_);
  } else {
    hits_.clear();
  }
  engine::GameObject* target = hits_.empty() ? nullptr : hits_.front().gameObject.Get();
  pointer_.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  pointerOver_ = target != nullptr;

  // Separate checks rather than a chain, so a tap that goes down and up within one frame still
  // gets both its press and its release.
  if (primary.wentDown)
    Press(target);
  if (primary.pressed || primary.wentUp) {
    HandleEnterExit(target);
    ProcessDrag();
  }
  if (primary.wentUp)
    Release(target);
}

void EventSystem::Press(engine::GameObject* target) {
  pointer_.eligibleForClick = true;
  // Process measured delta from the last known position, which may belong to an earlier touch;
  // zeroing it keeps that jump from counting as drag movement.
  pointer_.delta = {0, 0};
  pointer_.dragging = false;
  pointer_.used = false;
  pointer_.pressPosition = pointer_.position;
  pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;
  HandleEnterExit(target);

  engine::GameObject* pressed = events::ExecuteHierarchy<IPointerDownHandler>(
      target, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
  // With no down handler in the hierarchy, the click handler becomes the pressed object, so a
  // control that handles only clicks can still pass the comparison in Release.
  if (pressed == nullptr)
    pressed = events::GetEventHandler<IPointerClickHandler>(target);
  const double now = engine::Host::Current().time().unscaledTime;
  if (pressed != nullptr && pressed == pointer_.pointerPress.Get() &&
      now - pointer_.clickTime < 0.3) {
    ++pointer_.clickCount;
  } else {
    pointer_.clickCount = 1;
  }
  pointer_.clickTime = now;
  pointer_.pointerPress = pressed;
  pointer_.rawPointerPress = target;
  // Chosen once, at the press: the drag stays with this object even when the finger moves over
  // others.
  engine::GameObject* drag = events::GetEventHandler<IDragHandler>(target);
  pointer_.pointerDrag = drag;
  events::Execute<IInitializePotentialDragHandler>(
      drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
}

void EventSystem::Release(engine::GameObject* target) {
  engine::GameObject* pressed = pointer_.pointerPress.Get();
  events::Execute<IPointerUpHandler>(pressed,
                                     [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
  engine::GameObject* clickHandler = events::GetEventHandler<IPointerClickHandler>(target);
  // A click needs the finger to lift over the same click handler that was pressed, with
  // eligibility still intact. Sliding off a button before lifting therefore sends it the up call
  // but no click.
  if (pressed != nullptr && pressed == clickHandler && pointer_.eligibleForClick) {
    events::Execute<IPointerClickHandler>(
        pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
  }
  if (pointer_.dragging) {
    events::Execute<IEndDragHandler>(pointer_.pointerDrag.Get(),
                                     [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
  }
  // Cleared only after the up, click and end-drag calls, so those handlers still see the state of
  // the press.
  pointer_.eligibleForClick = false;
  pointer_.pointerPress = nullptr;
  pointer_.rawPointerPress = nullptr;
  pointer_.pointerDrag = nullptr;
  pointer_.dragging = false;
  // A lifted finger is over nothing.
  HandleEnterExit(nullptr);
}

void EventSystem::ProcessDrag() {
  if (!pointer_.dragging) {
    const glm::vec2 moved = pointer_.position - pointer_.pressPosition;
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squares, which avoids a root. With a threshold of 10, a move of (6, 8) gives 36 +
    // 64 = 100 and just starts the drag.
    const bool past = !pointer_.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold;
    // Eligibility is cleared right after this check, so the start of a drag is tried at most once
    // per press, including when there is nothing to drag.
    if (!past || !pointer_.eligibleForClick)
      return;
    // A finger that travels is a swipe, not a tap, whether or not anything drags.
    pointer_.eligibleForClick = false;
    engine::GameObject* drag = pointer_.pointerDrag.Get();
    if (drag == nullptr)
      return;
    events::Execute<IBeginDragHandler>(drag,
                                       [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
    pointer_.dragging = true;
    // When another object takes over the drag, the pressed one gets its up call now, and clearing
    // pointerPress keeps Release from sending a second. An object that is both pressed and dragged
    // gets its up call at the release, before the end of the drag.
    if (engine::GameObject* pressed = pointer_.pointerPress.Get();
        pressed != nullptr && pressed != drag) {
      events::Execute<IPointerUpHandler>(pressed,
                                         [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
      pointer_.pointerPress = nullptr;
    }
  }
  // A drag that begins without movement, as when the threshold is not used, sends OnBeginDrag
  // first and waits for a change of position before OnDrag.
  if (pointer_.dragging && pointer_.delta != glm::vec2(0, 0)) {
    events::Execute<IDragHandler>(pointer_.pointerDrag.Get(),
                                  [&](IDragHandler& h) { h.OnDrag(pointer_); });
  }
}

void EventSystem::HandleEnterExit(engine::GameObject* target) {
  engine::GameObject* previous = pointer_.pointerEnter.Get();
  if (previous == target)
    return;
  Chain(previous, oldChain_);
  Chain(target, newChain_);
  const auto inOld = [&](engine::GameObject* o) {
    return std::find(oldChain_.begin(), oldChain_.end(), o) != oldChain_.end();
  };
  // Both chains run from the nearest object upwards, so the first match is the closest common
  // ancestor. Moving from Icon > Button > Panel to Label > Panel finds Panel: Icon and Button are
  // exited, Label is entered, and Panel hears nothing. With no common ancestor both loops run
  // through their whole chains.
  const auto shared = std::find_if(newChain_.begin(), newChain_.end(), inOld);
  engine::GameObject* common = shared == newChain_.end() ? nullptr : *shared;
  for (engine::GameObject* o : oldChain_) {
    if (o == common)
      break;
    events::Execute<IPointerExitHandler>(
        o, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
  }
  // Updated between the two loops: exit handlers still see the old object in pointerEnter, enter
  // handlers the new one.
  pointer_.pointerEnter = target;
  for (engine::GameObject* o : newChain_) {
    if (o == common)
      break;
    events::Execute<IPointerEnterHandler>(
        o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
  }
}

const std::vector<GraphicRaycaster*>& GraphicRaycaster::All() {
  return Registry().raycasters;
}

void GraphicRaycaster::OnEnable() {
  Registry().raycasters.push_back(this);
}

void GraphicRaycaster::OnDisable() {
  if (UiRegistry* registry = TryRegistry())
    std::erase(registry->raycasters, this);
}

// Appends its hits without clearing, since RaycastAll collects those of several raycasters in one
// list. A graphic is added only after passing every check in the loop.
void GraphicRaycaster::Raycast(glm::vec2 point, std::vector<RaycastResult>& results) const {
  const Canvas* canvas = GetComponent<Canvas>();
  if (canvas == nullptr || !canvas->IsShown())
    return;
  const render::Camera* camera = canvas->eventCamera();
  gameObject().GetComponentsInChildren(graphics_);
  int depth = 0;
  for (Graphic* graphic : graphics_) {
    // Counted before the checks, so skipped graphics use up a number too and a later graphic still
    // has the higher depth.
    ++depth;  // traversal order is draw order
    if (!graphic->raycastTarget || !graphic->isActiveAndEnabled())
      continue;
    if (graphic->canvas() != canvas)
      continue;  // a nested canvas answers for itself
    const RectTransform* rect = graphic->rectTransform();
    if (rect == nullptr ||
        !RectTransformUtility::RectangleContainsScreenPoint(*rect, point, camera)) {
      continue;
    }
    if (!CanvasGroup::AllowsRaycasts(graphic->gameObject()))
      continue;
    if (!PassesFilters(*graphic, *canvas, point, camera))
      continue;
    if (!graphic->AcceptsTouchAt(point))
      continue;
    results.push_back({.gameObject = &graphic->gameObject(),
                       .graphic = graphic,
                       .sortingOrder = canvas->EffectiveSortingOrder(),
                       .depth = depth,
                       .screenPosition = point});
  }
}

}  // namespace zorrel::ui
