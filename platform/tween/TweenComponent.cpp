/*
 * Builds a tween from the component's configured fields and keeps its handle in tween_. Start and
 * GetTween both lead to CreateTween, and both check the handle first, so a tween that code asked
 * for before Start is not made a second time. CreateTween kills the held tween before building,
 * and OnDestroy kills it with the component.
 */
#include "platform/tween/TweenComponent.h"

#include <glm/vec3.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace zorrel::tween {

Tween TweenComponent::GetTween() {
  // A tween killed on completion is inactive too, so asking again after it has finished makes a
  // fresh one.
  if (!tween_.IsActive())
    return CreateTween();
  return tween_;
}

Tween TweenComponent::CreateTween() {
  tween_.Kill();
  engine::GameObject* object = target ? target.Get() : &gameObject();
  if (object == nullptr)
    return {};
  const glm::vec3 end(endValue);
  Tween made;
  switch (kind) {
    case TweenKind::Move:
      made = DOMove(object->transform(), end, duration);
      break;
    case TweenKind::LocalMove:
      made = DOLocalMove(object->transform(), end, duration);
      break;
    case TweenKind::Rotate:
      made = DORotate(object->transform(), end, duration);
      break;
    case TweenKind::LocalRotate:
      made = DOLocalRotate(object->transform(), end, duration);
      break;
    case TweenKind::Scale:
      made = DOScale(object->transform(), end, duration);
      break;
    case TweenKind::Fade:
      if (auto* group = object->GetComponent<ui::CanvasGroup>())
        made = DOFade(*group, endValue.x, duration);
      break;
    case TweenKind::Color:
      if (auto* graphic = object->GetComponent<ui::Graphic>())
        made = DOColor(*graphic, endValue, duration);
      break;
    case TweenKind::FillAmount:
      if (auto* image = object->GetComponent<ui::Image>())
        made = DOFillAmount(*image, endValue.x, duration);
      break;
  }
  // Reached when the object lacks the component its kind needs, or when kind matches no case.
  // tween_ keeps its inactive handle, so the next GetTween tries again and repeats the warning.
  if (!made) {
    engine::Debug::LogWarning("[Tween] " + object->name() + " has nothing for the tween '" + id +
                              "' to animate");
    return {};
  }
  made.SetDelay(delay).SetEase(ease).SetLoops(loops, loopType).SetId(id).SetAutoKill(autoKill);
  if (useStartValue)
    made.From(startValue);
  if (!autoPlay)
    made.Pause();
  tween_ = made;
  return made;
}

void TweenComponent::Start() {
  if (autoPlay && !tween_.IsActive())
    CreateTween();
}

void TweenComponent::OnDestroy() {
  tween_.Kill();
}

bool RegisterTweenComponent() {
  engine::ComponentRegistry::Global().Register<TweenComponent>();
  return true;
}

}  // namespace zorrel::tween
