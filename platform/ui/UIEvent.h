// The event of a UI control (a button's click, a slider's new value). Listeners run in the order
// they were added; each add returns the handle that removes it, and a listener removed during a
// dispatch (its own, even) is skipped from then on without disturbing the others.
#pragma once

#include <functional>
#include <utility>

#include "platform/engine/Event.h"

namespace zorrel::ui {

template <class... Args>
class UIEvent {
 public:
  Subscription AddListener(std::function<void(Args...)> listener) {
    return event_.Subscribe(std::move(listener));
  }
  void RemoveAllListeners() { event_.Clear(); }
  void Invoke(Args... args) { event_.Invoke(std::forward<Args>(args)...); }
  int ListenerCount() const { return static_cast<int>(event_.Count()); }

 private:
  Event<Args...> event_;
};

}  // namespace zorrel::ui
