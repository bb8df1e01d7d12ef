// A transition unit that plays configured tweens: for each transition name ("Intro", "Outro")
// the tween components of that id found on its targets, one after another or all at once, as
// one sequence that is built once and replayed from its start.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenComponent.h"
#include "screens/transitions/TransitionAnimationUnit.h"

namespace zorrel::screens {

struct TweenData {
  std::string animationType;
  // Where its tween components are looked for; none: the unit's own object.
  std::vector<engine::Ref<engine::GameObject>> targetObjects;
  bool playInSequence = false;
  float sequenceDelay = 0;
  std::vector<engine::Ref<tween::TweenComponent>> tweens;  // filled by SetupTweens
  tween::Sequence currentSequence;                         // built on first use

  void SetupTweens(engine::GameObject& owner);
  // The sequence, rewound to its start.
  tween::Sequence GetSequence();
  // By delay + duration, shortest first.
  void SortTweens();
};
ZORREL_REFLECT(TweenData, animationType, playInSequence, sequenceDelay)

class TweenTransition final : public TransitionAnimationUnit {
 public:
  std::vector<TweenData> tweenAnimations;

  void SetupAnim() override;
  async::Task<> PlayAnimation(std::string animType) override;
  void OnCompleteAnim() override { CompleteAnimationTask(); }
  void OnDestroy() override;

 private:
  std::unordered_map<std::string, TweenData*> tweenSequences;
};
ZORREL_REFLECT_CLASS(TweenTransition, (reflect::Base<TransitionAnimationUnit>), tweenAnimations)

inline const bool kTweenTransitionRegistered =
    (engine::ComponentRegistry::Global().Register<TweenTransition>(), true);

}  // namespace zorrel::screens
