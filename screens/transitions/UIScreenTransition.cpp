#include "screens/transitions/UIScreenTransition.h"

#include <exception>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"

namespace zorrel::screens {

namespace {
// How many transitions of the run hold UI input off.
struct InputLocks {
  int holders = 0;
};
}  // namespace

void UIScreenTransition::Awake() {
  eventSystem = ui::EventSystem::current();
}

void UIScreenTransition::SetUpUnit() {
  if (unitSetUp_)
    return;
  unitSetUp_ = true;
  if (TransitionAnimationUnit* unit = transitionAnimationUnit.Get())
    unit->SetupAnim();
}

void UIScreenTransition::SetLockInput(bool value) {
  if (!lockInput || value == holdsInput_)
    return;
  ui::EventSystem* system = eventSystem.Get();
  if (system == nullptr && value)
    return;
  auto& locks = engine::Host::Current().Get<InputLocks>();
  holdsInput_ = value;
  locks.holders += value ? 1 : -1;
  if (system == nullptr)
    return;
  if (value) {
    system->SetEnabled(false);
  } else if (locks.holders == 0) {
    system->SetEnabled(true);
  }
}

async::Task<> UIScreenTransition::PlayAnim(std::string animType) {
  if (!transitionAnimationUnit)
    co_return;
  SetUpUnit();
  if (IsAnimating())
    co_return;  // the running animation goes on and keeps input locked
  auto done = std::make_shared<async::CompletionSource<>>();
  animationTask_ = done;
  SetLockInput(true);
  RunUnit(std::move(animType), done).Forget();
  if (waitTransition && !done->IsDone())
    co_await done->Wait(Lifetime());
}

async::Task<> UIScreenTransition::RunUnit(std::string animType,
                                          std::shared_ptr<async::CompletionSource<>> done) {
  try {
    TransitionAnimationUnit* unit = transitionAnimationUnit.Get();
    if (unit != nullptr)
      co_await unit->PlayAnimation(std::move(animType)).WithCancellation(Lifetime());
  } catch (const async::Canceled&) {
    if (Lifetime().IsCancelled()) {
      done->TrySetCanceled();
      throw;  // this component is gone; it gave input back as it went
    }
    // the unit went without its controller: the transition is over
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("[UIScreenTransition] The transition failed: ") +
                            error.what());
  }
  done->TrySetResult();
  if (animationTask_ == done)
    SetLockInput(false);
}

}  // namespace zorrel::screens
