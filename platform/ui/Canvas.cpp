/*
 * Works out how a canvas maps to the screen and how canvas groups affect what lies below them.
 * Canvas questions climb the parent chain through ParentCanvas: scale and event camera come from
 * the root, while being shown needs each canvas on the way up to be enabled. FitToScreen turns the
 * root's scale factor into a rectangle and transform that cover the screen. The three group
 * queries share WalkGroups and differ in how they combine values and when they stop.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::ui {
namespace {

const Canvas* ParentCanvas(const Canvas& canvas) {
  // The search begins at the parent transform, so a canvas does not find itself; the loops that
  // climb with this function rely on that to end.
  const engine::Transform* parent = canvas.transform().parent();
  return parent == nullptr ? nullptr : parent->GetComponentInParent<Canvas>(true);
}

// Calls `visit` for the enabled groups of the object and its parents, nearest first, until it
// returns false or a group ignores its parents.
template <class Visit>
void WalkGroups(const engine::GameObject& object, Visit&& visit) {
  for (const engine::Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
    bool stop = false;
    for (const auto& component : at->gameObject().components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
      if (group == nullptr || !group->isActiveAndEnabled())
        continue;
      if (!visit(*group))
        return;
      // Noted here and acted on after the inner loop, so other groups on the same object still
      // count, as does the ignoring group itself.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop)
      return;
  }
}

}  // namespace

bool Canvas::isRootCanvas() const {
  return ParentCanvas(*this) == nullptr;
}

const Canvas& Canvas::rootCanvas() const {
  const Canvas* at = this;
  while (const Canvas* parent = ParentCanvas(*at))
    at = parent;
  return *at;
}

float Canvas::scaleFactor() const {
  const Canvas& root = rootCanvas();
  if (&root != this)
    return root.scaleFactor();
  // A world-space root uses the value that was set, even if it has an enabled scaler.
  if (renderMode == RenderMode::WorldSpace)
    return scaleFactor_;
  if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) {
    return scaler->ComputeScaleFactor(
        {static_cast<float>(render::Screen::width()), static_cast<float>(render::Screen::height())},
        render::Screen::dpi());
  }
  return scaleFactor_;
}

const render::Camera* Canvas::eventCamera() const {
  const Canvas& root = rootCanvas();
  switch (root.renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root.worldCamera.Get();
    case RenderMode::WorldSpace:
      return root.worldCamera ? root.worldCamera.Get() : render::Camera::main();
  }
  return nullptr;
}

bool Canvas::IsShown() const {
  for (const Canvas* at = this; at != nullptr; at = ParentCanvas(*at)) {
    if (!at->isActiveAndEnabled())
      return false;
  }
  return true;
}

int Canvas::EffectiveSortingOrder() const {
  if (overrideSorting || isRootCanvas())
    return sortingOrder;
  return rootCanvas().sortingOrder;
}

const render::Camera* EventCameraOf(const engine::Component& element) {
  const Canvas* canvas = element.GetComponentInParent<Canvas>(true);
  return canvas != nullptr ? canvas->eventCamera() : nullptr;
}

void Canvas::FitToScreen() const {
  if (renderMode == RenderMode::WorldSpace || !isRootCanvas())
    return;
  auto* rect = GetComponent<RectTransform>();
  if (rect == nullptr)
    return;
  // The floor keeps the division below finite when the scale factor is 0.
  const float scale = std::max(scaleFactor(), 1e-6f);
  const glm::vec2 screen{static_cast<float>(render::Screen::width()),
                         static_cast<float>(render::Screen::height())};
  // With both anchors on one point, sizeDelta_ is the full size. A 1920x1080 screen at scale 2
  // gives 960x540 units, which the transform's scale of 2 brings back to 1920x1080.
  rect->anchorMin_ = rect->anchorMax_ = {0, 0};
  rect->pivot_ = {0.5f, 0.5f};
  rect->sizeDelta_ = screen / scale;
  engine::Transform& t = transform();
  const render::Camera* camera =
      renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
  glm::vec3 position{screen.x / 2, screen.y / 2, 0};
  glm::quat rotation{1, 0, 0, 0};
  float worldScale = scale;
  if (camera != nullptr) {
    const engine::Transform& eye = camera->transform();
    position = eye.position() + eye.forward() * planeDistance;
    rotation = eye.rotation();
    // The height the camera sees at planeDistance. A perspective camera with a 90 degree field of
    // view and a distance of 100 sees 2 * 100 * tan(45°) = 200 world units; a rectangle 540 units
    // high then gets a scale of 200 / 540, about 0.37.
    const float viewHeight =
        camera->orthographic ? 2 * camera->orthographicSize
                             : 2 * planeDistance * std::tan(glm::radians(camera->fieldOfView) / 2);
    worldScale = viewHeight / rect->sizeDelta_.y;
  }
  // Each setter runs only when its value differs, so fitting again with nothing changed leaves the
  // transform alone.
  if (t.position() != position)
    t.SetPosition(position);
  if (t.rotation() != rotation)
    t.SetRotation(rotation);
  if (t.localScale() != glm::vec3(worldScale))
    t.SetLocalScale(glm::vec3(worldScale));
  // Must follow the setters: the local position is read back after the world position has been
  // applied, so both records match what the transform now holds.
  rect->anchoredPosition_ = glm::vec2(t.localPosition());
  rect->written_ = t.localPosition();
  rect->wrote_ = true;
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen, float dpi) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor;
    case ScaleMode::ConstantPhysicalSize:
      // A screen that reports no DPI uses the fallback. At 192 DPI with a sprite DPI of 96 the
      // factor is 2.
      return (dpi > 0 ? dpi : fallbackScreenDPI) / defaultSpriteDPI;
    case ScaleMode::ScaleWithScreenSize:
      break;
  }
  // Guards the division below and keeps log2 away from infinite ratios.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return 1;
  const glm::vec2 ratio = screen / referenceResolution;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(ratio.x, ratio.y);
    case ScreenMatchMode::Shrink:
      return std::max(ratio.x, ratio.y);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blend in log space, so that halving one side and doubling the other evens out.
  const float logWidth = std::log2(ratio.x);
  const float logHeight = std::log2(ratio.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // With a reference of 800x600 and a 1600x600 screen the ratios are 2 and 1, their logs 1 and 0;
  // a match of 0.5 gives 2^0.5, about 1.41, where Expand gives 1 and Shrink 2.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool CanvasGroup::AllowsRaycasts(const engine::GameObject& object) {
  bool allowed = true;
  WalkGroups(object, [&](const CanvasGroup& group) {
    allowed = group.blocksRaycasts;
    // Returning the flag ends the walk at the first group that blocks; with no enabled group the
    // answer stays true.
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::AllowsInteraction(const engine::GameObject& object) {
  bool allowed = true;
  WalkGroups(object, [&](const CanvasGroup& group) {
    allowed = group.interactable;
    return allowed;
  });
  return allowed;
}

float CanvasGroup::InheritedAlpha(const engine::GameObject& object) {
  float alpha = 1;
  WalkGroups(object, [&](const CanvasGroup& group) {
    // The walk goes on even at 0, since only a group that ignores its parents ends it. Nested
    // alphas of 0.5 and 0.5 give 0.25.
    alpha *= group.alpha;
    return true;
  });
  return alpha;
}

}  // namespace zorrel::ui
