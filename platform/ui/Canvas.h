// A canvas: the root of a piece of UI and how it is shown (over the screen, in front of a camera
// or in the world), its sort order among canvases, whether it is enabled, and the scale factor
// that maps its units to screen pixels. A canvas inside another shows only while every canvas
// above it does. The scaler and the group are the canvas's companions.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zorrel::render {
class Camera;
}

namespace zorrel::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public engine::Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;
  engine::Ref<render::Camera> worldCamera;
  float planeDistance = 100;
  float referencePixelsPerUnit = 100;

  // No canvas above it.
  bool isRootCanvas() const;
  const Canvas& rootCanvas() const;
  // A root's scaler decides, else the value set here; nested canvases use their root's.
  float scaleFactor() const;
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }
  // The camera that turns its world positions into screen points: none for a screen overlay
  // (or a camera canvas without a camera), the world camera or the main camera otherwise.
  const render::Camera* eventCamera() const;
  // Enabled and on an active object, and so is every canvas above it.
  bool IsShown() const;
  // Its own sort order when it is a root or overrides sorting, its root's otherwise.
  int EffectiveSortingOrder() const;

  // A screen-space root covers the screen: its rectangle and transform are set from the screen
  // size, scale factor and (for a camera canvas) its camera.
  void FitToScreen() const;

 private:
  friend void RegisterUiComponents();
  float scaleFactor_ = 1;
};

// The event camera of the canvas that shows `element`: null under a screen overlay or outside
// any canvas.
const render::Camera* EventCameraOf(const engine::Component& element);

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public engine::Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;  // constant pixel size
  glm::vec2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 follows the width, 1 the height, in between a blend of the two in log space.
  float matchWidthOrHeight = 0;
  float referencePixelsPerUnit = 100;
  float fallbackScreenDPI = 96;
  float defaultSpriteDPI = 96;

  float ComputeScaleFactor(glm::vec2 screenSize, float dpi) const;
};

// Fades and locks a part of the UI: its alpha multiplies what is drawn below it, and its two
// switches stop touches (blocksRaycasts) or make the controls below it not interactable.
// A group that ignores its parents ends the inheritance there.
class CanvasGroup : public engine::Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static bool AllowsRaycasts(const engine::GameObject& object);
  static bool AllowsInteraction(const engine::GameObject& object);
  static float InheritedAlpha(const engine::GameObject& object);
};

}  // namespace zorrel::ui
