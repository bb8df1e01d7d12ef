/*
 * Counts completions through a callback hooked onto each added case, and fires the group's own
 * callback when the count matches the number added. With three cases of which one is killed, the
 * count stops at 2 and the callback does not run.
 */
#include "core/tween/TweenCaseCollection.h"

#include <algorithm>

namespace zorrel::core {

void TweenCaseCollection::AddTween(const TweenCasePtr& tweenCase) {
  if (tweenCase == nullptr)
    return;
  // The case keeps the collection alive until it completes or is removed, so a collection that
  // nobody holds still calls back.
  std::weak_ptr<TweenCaseCollection> weak = weak_from_this();
  if (auto self = weak.lock()) {
    tweenCase->OnComplete([self] { self->OnTweenCaseComplete(); });
  } else {
    tweenCase->OnComplete([this] { OnTweenCaseComplete(); });
  }
  tweenCases.push_back(tweenCase);
  ++tweensCount;
}

// Can be true before the group callback has run, because Complete sets the flags ahead of the
// engine's visit.
bool TweenCaseCollection::IsComplete() const {
  return std::all_of(tweenCases.begin(), tweenCases.end(),
                     [](const TweenCasePtr& c) { return c->isCompleted; });
}

void TweenCaseCollection::Complete() {
  for (auto& tweenCase : tweenCases)
    tweenCase->Complete();
}

void TweenCaseCollection::Kill() {
  for (auto& tweenCase : tweenCases)
    tweenCase->Kill();
}

void TweenCaseCollection::OnComplete(TweenCallback callback) {
  CombineCallbacks(onCompleteCallback, std::move(callback));
}

void TweenCaseCollection::OnTweenCaseComplete() {
  ++completedTweensCount;
  if (completedTweensCount == tweensCount && onCompleteCallback) {
    // Emptied before the call, so the callback may register another for cases added later.
    auto callback = std::move(onCompleteCallback);
    onCompleteCallback = nullptr;
    callback();
  }
}

}  // namespace zorrel::core
