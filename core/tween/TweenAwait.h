// Awaiting a tween from a game coroutine: continue when a move, a fade or a wait for a condition
// has completed. A tween killed before it completes ends the wait with Canceled, as does the
// token (an object's lifetime), so the rest of the coroutine never runs.
//
//   co_await AwaitTween(TweenExtensions::DOMove(transform(), door, 0.5f), Lifetime());
#pragma once

#include "core/tween/TweenCase.h"
#include "platform/async/Task.h"
#include "platform/engine/Cancellation.h"

namespace zorrel::core {

// A missing tween (a delayed call with no delay) or one that has completed continues at once.
async::Task<> AwaitTween(TweenCasePtr tween, CancellationToken token = {});

}  // namespace zorrel::core
