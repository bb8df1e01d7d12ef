/*
 * Shows progress by moving a target and letting each frame bring the bar closer to it. Loading
 * events raise the target and set the text; the finish event hides the screen at once when the bar
 * is full, or leaves a flag that Update acts on later. The start-up finish and later scene changes
 * all go through Fade, which holds the current tween and decides whether the screen takes touches.
 * The instance is kept in the engine host's state.
 */
#include "boot/startup/LoadingGraphics.h"

#include "boot/startup/GameLoading.h"
#include "core/tween/UiTweenCases.h"
#include "platform/engine/Host.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace zorrel::boot {

namespace {
struct LoadingGraphicsState {
  engine::Ref<LoadingGraphics> instance;
};
LoadingGraphicsState& State() {
  return engine::Host::Current().Get<LoadingGraphicsState>();
}
}  // namespace

LoadingGraphics* LoadingGraphics::Instance() {
  return State().instance.Get();
}

void LoadingGraphics::Awake() {
  engine::Object::DontDestroyOnLoad(&gameObject());
  State().instance = this;
  if (engine::GameObject* dots = dotGroup.Get())
    dots->SetActive(true);
  // Gives the bar a first target of 0.2 before any event arrives.
  OnLoading(0.2f, "Loading");
  loading_ = GameLoading::OnLoading().Subscribe(
      [this](float state, const std::string& message) { OnLoading(state, message); });
  loadingFinished_ = GameLoading::OnLoadingFinished().Subscribe([this] { OnLoadingFinished(); });
}

void LoadingGraphics::Update() {
  ui::Image* slider = loadingSlider.Get();
  if (slider == nullptr)
    return;
  // Adds the frame's seconds to the fill: with a target of 0.2 and frames of 0.05 s, an empty bar
  // needs about four frames.
  if (currentMaxProgress > slider->fillAmount())
    slider->SetFillAmount(slider->fillAmount() + engine::Time::deltaTime());
  if (hideWhenFull_ && slider->fillAmount() >= 1) {
    hideWhenFull_ = false;
    Fade(0, kFadeOutTime);
  }
}

void LoadingGraphics::OnDestroy() {
  loading_.Reset();
  loadingFinished_.Reset();
  if (fade_)
    fade_->Kill();
  if (auto* host = engine::Host::TryCurrent()) {
    if (auto* state = host->TryGet<LoadingGraphicsState>(); state && state->instance.Get() == this)
      state->instance = engine::Ref<LoadingGraphics>();
  }
}

void LoadingGraphics::OnLoading(float state, const std::string& message) {
  if (state > currentMaxProgress)
    currentMaxProgress = state;
  if (ui::Text* label = loadingText.Get())
    label->SetText(message);
}

void LoadingGraphics::OnLoadingFinished() {
  if (engine::GameObject* dots = dotGroup.Get())
    dots->SetActive(false);
  // The bar first catches up with the end, so the player sees it full before the screen goes.
  const ui::Image* slider = loadingSlider.Get();
  if (slider == nullptr || slider->fillAmount() >= 1) {
    Fade(0, kFadeOutTime);
    return;
  }
  hideWhenFull_ = true;
}

void LoadingGraphics::OnStartLoadingScene() {
  // OnLoading only raises the target, so it is reset here; after a run to 1, a report of 0.3 would
  // otherwise change nothing.
  currentMaxProgress = 0;
  Fade(1, kFadeInTime);
  if (fade_) {
    engine::Ref<LoadingGraphics> self(this);
    fade_->OnComplete([self] {
      if (LoadingGraphics* alive = self.Get())
        alive->OnLoading(0, "Loading");
    });
  }
}

void LoadingGraphics::OnFinishLoadingScene() {
  if (engine::GameObject* dots = dotGroup.Get())
    dots->SetActive(false);
  Fade(0, kFadeOutTime);
}

void LoadingGraphics::Fade(float alpha, float time) {
  if (fade_ && !fade_->isCompleted)
    fade_->Kill();
  fade_.reset();
  // A fade-in drops a pending hide, or Update would fade the screen out again once the bar is
  // full; a fade-out keeps it.
  hideWhenFull_ = hideWhenFull_ && alpha == 0;
  ui::CanvasGroup* group = canvasGroup.Get();
  if (group == nullptr)
    return;
  // A screen that is up or coming takes every touch; once faded out it lets them through to
  // the game below.
  if (alpha > 0)
    group->blocksRaycasts = true;
  fade_ = core::TweenExtensions::DOFade(*group, alpha, {time, 0, true});
  if (alpha <= 0 && fade_) {
    engine::Ref<ui::CanvasGroup> faded(group);
    fade_->OnComplete([faded] {
      if (ui::CanvasGroup* alive = faded.Get())
        alive->blocksRaycasts = false;
    });
  }
}

}  // namespace zorrel::boot
