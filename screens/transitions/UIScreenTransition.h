// The transition controller of a screen's view: it plays the view's "Intro" when it opens and
// its "Outro" when it closes through one animation unit on the view, and keeps UI input off
// while an animation runs. Each running transition holds the input lock until its animation
// ends, fails, or the component goes; input comes back once no transition holds it.
#pragma once

#include <memory>
#include <string>

#include "platform/async/CompletionSource.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/EventSystem.h"
#include "screens/transitions/TransitionAnimationUnit.h"

namespace zorrel::screens {

class UIScreenTransition final : public engine::Component {
 public:
  engine::Ref<TransitionAnimationUnit> transitionAnimationUnit;  // set on the template
  bool lockInput = true;
  bool waitTransition = true;
  // The event system that was current when the component was created.
  engine::Ref<ui::EventSystem> eventSystem;

  async::Task<> PlayIntroAnim() { return PlayAnim("Intro"); }
  async::Task<> PlayOutroAnim() { return PlayAnim("Outro"); }
  // Plays the unit's animation of that name; a request while one runs is dropped.
  async::Task<> PlayAnim(std::string animType);
  // Takes (true) or gives back (false) this transition's hold on UI input.
  void SetLockInput(bool value);
  bool IsAnimating() const { return animationTask_ && !animationTask_->IsDone(); }

  void Awake() override;
  // The unit is set up once, before its first animation: a view being instantiated wakes its
  // components one by one, so at this component's awake the tweens it plays may not exist yet.
  void Start() override { SetUpUnit(); }
  void OnDisable() override { SetLockInput(false); }
  void OnDestroy() override { SetLockInput(false); }

 private:
  async::Task<> RunUnit(std::string animType, std::shared_ptr<async::CompletionSource<>> done);

  void SetUpUnit();

  std::shared_ptr<async::CompletionSource<>> animationTask_;
  bool holdsInput_ = false;
  bool unitSetUp_ = false;
};
ZORREL_REFLECT(UIScreenTransition, transitionAnimationUnit, lockInput, waitTransition)

inline const bool kUIScreenTransitionRegistered =
    (engine::ComponentRegistry::Global().Register<UIScreenTransition>(), true);

}  // namespace zorrel::screens
