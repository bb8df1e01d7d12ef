/*
 * Supplies the current time, in seconds, that delays are measured against.
 */
#include "platform/async/Waits.h"

namespace zorrel::async::detail {

double Now(DelayType type) {
  const engine::TimeState& time = engine::Host::Current().time();
  switch (type) {
    case DelayType::DeltaTime:
      return time.time;
    case DelayType::UnscaledDeltaTime:
      return time.unscaledTime;
    case DelayType::Realtime:
      return engine::Host::Current().clock().RealtimeSinceStartup();
  }
  // Reached only by a value outside the enumerators, which counts as scaled time.
  return time.time;
}

}  // namespace zorrel::async::detail
