// Timers on engine time, as streams: a one-shot timer, a repeating timer and an interval on
// scaled, unscaled or real time, and frame timers. They tick in the update phase (frame timers
// in the phase they name) on the main thread; each tick carries its count from 0. Dropping the
// subscription, or the lifetime it is tied to, stops the timer.
#pragma once

#include <cstdint>

#include "platform/async/Waits.h"
#include "platform/engine/Host.h"
#include "platform/rx/Observable.h"

namespace zorrel::rx {

using TimeKind = async::DelayType;

enum class FrameCountType { Update, EndOfFrame };

// Ticks once, `dueSeconds` from now (at once, inside the subscribe, when 0 or less).
Observable<std::int64_t> Timer(double dueSeconds, TimeKind kind = TimeKind::DeltaTime);
// Ticks `dueSeconds` from now (at once when 0 or less), then every `periodSeconds`; a frame
// that spans several periods ticks for each of them.
Observable<std::int64_t> Timer(double dueSeconds, double periodSeconds,
                               TimeKind kind = TimeKind::DeltaTime);
// Ticks every `periodSeconds`, the first one period from now.
Observable<std::int64_t> Interval(double periodSeconds, TimeKind kind = TimeKind::DeltaTime);

// Ticks once, when the given phase has run `frames` times since the subscribe (at once for 0).
Observable<std::int64_t> TimerFrame(int frames, FrameCountType type = FrameCountType::Update);
// Ticks each time the given phase has run `frames` more times.
Observable<std::int64_t> IntervalFrame(int frames, FrameCountType type = FrameCountType::Update);

}  // namespace zorrel::rx
