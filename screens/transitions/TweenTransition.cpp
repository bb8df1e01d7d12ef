/*
 * Collects the tween components for each transition name once, then plays them as one reusable
 * sequence. SetupAnim fills the name lookup and the tween lists; PlayAnimation gets the rewound
 * sequence, starts it and waits on the base class's task, which the sequence's completion callback
 * resolves. A name with no entry finishes at once.
 */
#include "screens/transitions/TweenTransition.h"

#include <algorithm>

#include "platform/engine/Debug.h"

namespace zorrel::screens {

void TweenData::SetupTweens(engine::GameObject& owner) {
  if (targetObjects.empty()) {
    engine::Debug::LogWarning("No target game objects specified for tween animations " +
                              animationType + ". Automatically searching in self.");
    targetObjects = {engine::Ref<engine::GameObject>(owner)};
  }
  std::vector<tween::TweenComponent*> found;
  std::vector<tween::TweenComponent*> collected;
  for (const auto& target : targetObjects) {
    engine::GameObject* object = target.Get();
    if (object == nullptr)
      continue;
    // Components of a view being made have not woken yet: active objects count, awake or not.
    object->GetComponentsInChildren(found, true);
    for (tween::TweenComponent* component : found) {
      // Overlapping targets, such as a parent and its child, yield the same component twice; it
      // must enter the sequence only once.
      if (component->id == animationType && component->gameObject().activeInHierarchy() &&
          std::find(collected.begin(), collected.end(), component) == collected.end())
        collected.push_back(component);  // found twice counts once
    }
  }
  tweens.clear();
  for (tween::TweenComponent* component : collected) {
    // The sequence owns the timing: a member must neither start by itself nor be destroyed after
    // one run, since replays use it again.
    component->autoKill = false;
    component->autoPlay = false;
    tweens.emplace_back(component);
  }
  SortTweens();
}

void TweenData::SortTweens() {
  auto length = [](const engine::Ref<tween::TweenComponent>& t) {
    const tween::TweenComponent* c = t.Get();
    return c ? c->delay + c->duration : 0.0f;
  };
  std::sort(tweens.begin(), tweens.end(),
            [&](const auto& a, const auto& b) { return length(a) < length(b); });
}

tween::Sequence TweenData::GetSequence() {
  if (!currentSequence.IsActive()) {
    currentSequence = tween::NewSequence();
    // A finished sequence stays active, so the next call skips the building and only rewinds it.
    currentSequence.SetAutoKill(false);
    if (sequenceDelay > 0)
      currentSequence.AppendInterval(sequenceDelay);
    // Read before any member is added, so parallel tweens share one start. With sequenceDelay 0.5
    // they all begin at 0.5, while in-sequence tweens of 0.3 and 0.7 begin at 0.5 and 0.8.
    const float joinAt = currentSequence.Duration();
    for (const auto& ref : tweens) {
      tween::TweenComponent* component = ref.Get();
      if (component == nullptr)
        continue;
      tween::Tween member = component->GetTween();
      member.SetAutoKill(false);
      member.Rewind(true);
      if (playInSequence) {
        currentSequence.Append(member);
      } else {
        currentSequence.Insert(joinAt, member);
      }
    }
  }
  currentSequence.Rewind(false);
  return currentSequence;
}

void TweenTransition::SetupAnim() {
  for (TweenData& data : tweenAnimations) {
    // Points into tweenAnimations, so that vector must not grow or shrink after setup.
    tweenSequences[data.animationType] = &data;
    data.SetupTweens(gameObject());
  }
}

async::Task<> TweenTransition::PlayAnimation(std::string animType) {
  auto found = tweenSequences.find(animType);
  if (found == tweenSequences.end() || found->second == nullptr)
    co_return;
  NewAnimationTask();
  tween::Sequence sequence = found->second->GetSequence();
  sequence.OnComplete([this] { OnCompleteAnim(); });
  sequence.Play();
  co_await WaitAnimationTask();
}

// Auto-kill is off and the completion callback captures this component, so the sequences must be
// ended here.
void TweenTransition::OnDestroy() {
  for (TweenData& data : tweenAnimations)
    data.currentSequence.Kill();
}

}  // namespace zorrel::screens
