// One piece of deferred UI work in the UI action queue: a popup to open, a timeline or a tween to
// play, a callback to run. It names the screen it may run on (empty: any), the actions it waits
// for by id and a delay; the queue executes it, it starts its work, and it completes. The
// setters chain:
//
//   context.AddCommonActionToQueueAction(cb, "EventAddMoneyCloud", "", false).SetDelay(0.5f);
#pragma once

#include <any>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace zorrel::screens {

class IGameQueueAction {
 public:
  virtual ~IGameQueueAction() = default;

  // Two actions of one id in one location's list are the same entry.
  virtual const std::string& actionId() const = 0;
  // Ids that must have completed before this one may start; empty: none.
  virtual const std::vector<std::string>& dependActions() const = 0;
  // The ScreenId of the screen it may run on; empty: any screen.
  virtual const std::string& location() const = 0;
  // The payload; the screen actions take their model from it.
  virtual const std::any& state() const = 0;
  // Seconds between the execution and the work; only a value above 0 delays.
  virtual float delay() const = 0;
  // From Execute until the action is disposed.
  virtual bool isExecuting() const = 0;

  // First thing in Execute; when the work begins (after the delay); at completion.
  virtual EventSink<IGameQueueAction&> OnExecute() = 0;
  virtual EventSink<IGameQueueAction&> OnStart() = 0;
  virtual EventSink<IGameQueueAction&> OnComplete() = 0;

  virtual void Execute() = 0;
  // Raises OnComplete, then disposes; a second call, or one after disposal, does nothing.
  virtual void Complete() = 0;
  // Stops the action for good: no work, no event; its handlers are dropped.
  virtual void Dispose() = 0;

  virtual IGameQueueAction& SetState(std::any state) = 0;
  virtual IGameQueueAction& SetDelay(float delay) = 0;
  virtual IGameQueueAction& SetDependActions(std::vector<std::string> dependActions) = 0;
};

}  // namespace zorrel::screens
