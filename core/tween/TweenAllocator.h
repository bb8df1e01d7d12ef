// Memory for tween cases: the engine's pooled blocks, so that once the game has warmed up,
// starting a tween (delayed call, move, fade) allocates nothing. Main thread only, as the tween
// engine is.
#pragma once

#include "platform/engine/BlockPool.h"

namespace zorrel::core {

template <class T>
using TweenAllocator = PooledAllocator<T>;

}  // namespace zorrel::core
