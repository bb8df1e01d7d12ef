// Groups tweens so that one callback fires when all of them have completed: a burst of coins
// flying to the wallet, then the counter ticks up once.
#pragma once

#include <memory>
#include <vector>

#include "core/tween/TweenCase.h"

namespace zorrel::core {

class TweenCaseCollection : public std::enable_shared_from_this<TweenCaseCollection> {
 public:
  // Adds the case and counts its completion (a killed case never counts).
  void AddTween(const TweenCasePtr& tweenCase);
  const std::vector<TweenCasePtr>& TweenCases() const { return tweenCases; }
  // True when every case has completed; also when there is none.
  bool IsComplete() const;
  // Jumps every case to its end; the engine finishes them on its next visit.
  void Complete();
  void Kill();
  // Adds a callback for when the last case completes, after those already set.
  void OnComplete(TweenCallback callback);
  void OnTweenCaseComplete();

  TweenCaseCollection& operator+=(const TweenCasePtr& tweenCase) {
    AddTween(tweenCase);
    return *this;
  }
  friend TweenCaseCollection& operator+(TweenCaseCollection& collection,
                                        const TweenCasePtr& tweenCase) {
    return collection += tweenCase;
  }

  std::vector<TweenCasePtr> tweenCases;
  TweenCallback onCompleteCallback;
  int completedTweensCount = 0;
  int tweensCount = 0;
};

}  // namespace zorrel::core
