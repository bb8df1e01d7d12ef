// The loading screen: a bar that fills towards the progress the loading sequence reports (at
// most one full width a second), the sequence's message, and animated dots. It stays for the
// whole run: it fades out once the game is shown, and in and out again around later scene
// changes.
#pragma once

#include <string>

#include "core/tween/TweenCase.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace zorrel::boot {

class LoadingGraphics final : public engine::Component {
 public:
  static constexpr float kFadeInTime = 0.5f;
  static constexpr float kFadeOutTime = 0.6f;

  // Set in the scene.
  engine::Ref<ui::Text> loadingText;
  engine::Ref<ui::Image> loadingSlider;  // its fill amount (0 to 1) is the bar
  engine::Ref<engine::GameObject> dotGroup;
  engine::Ref<ui::CanvasGroup> canvasGroup;
  float currentMaxProgress = 0;

  // The run's loading screen, while it lives.
  static LoadingGraphics* Instance();

  // Progress only ever grows towards the highest state reported; the message is shown as given.
  void OnLoading(float state, const std::string& message);
  // Brings the screen back over the game before a scene change.
  void OnStartLoadingScene();
  // Lets the game show again once the scene change is done.
  void OnFinishLoadingScene();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnLoadingFinished();
  void Fade(float alpha, float time);

  Subscription loading_;
  Subscription loadingFinished_;
  bool hideWhenFull_ = false;
  core::TweenCasePtr fade_;
};
ZORREL_REFLECT(LoadingGraphics, loadingText, loadingSlider, dotGroup, canvasGroup,
               currentMaxProgress)

inline const bool kLoadingGraphicsRegistered =
    (engine::ComponentRegistry::Global().Register<LoadingGraphics>("LoadingGraphics"), true);

}  // namespace zorrel::boot
