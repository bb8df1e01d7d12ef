#include "core/tween/TweenAwait.h"

#include <memory>

#include "platform/async/CompletionSource.h"

namespace zorrel::core {

async::Task<> AwaitTween(TweenCasePtr tween, CancellationToken token) {
  if (tween == nullptr || tween->isCompleted)
    co_return;
  if (!tween->isActive)
    throw async::Canceled();
  auto done = std::make_shared<async::CompletionSource<>>();
  auto wait = done->Wait(std::move(token));
  // Only the tween's completion callback holds the source: when the engine drops the callback
  // of a tween that was killed instead, the source goes with it and the wait ends Canceled.
  tween->OnComplete([done] { done->TrySetResult(); });
  done.reset();
  tween.reset();
  co_await wait;
}

}  // namespace zorrel::core
