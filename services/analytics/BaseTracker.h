// One outside analytics service's end of the analytics core: it hears every dispatch, sends the
// changed user properties on, filters the event, names it and its parameters (snake case of the
// record's class and field names, unless renamed) and hands it to its service. A tracker is
// added by deriving from this class: the installer binds every one it finds.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/async/CompletionSource.h"
#include "platform/async/Task.h"
#include "platform/engine/Subscription.h"
#include "platform/reflect/Reflect.h"
#include "services/analytics/AnalyticValue.h"

namespace zorrel::di {
class SignalBus;
}

namespace zorrel::services {

class AnalyticConfig;
class IEvent;
struct EventTrackedSignal;

class BaseTracker {
 public:
  using EventDelegate = std::function<void(const IEvent& trackedEvent, const AnalyticParams* data)>;
  using EventDelegates = std::map<std::type_index, EventDelegate>;

  BaseTracker(di::SignalBus& signalBus, AnalyticConfig& analyticConfig);
  virtual ~BaseTracker();
  BaseTracker(const BaseTracker&) = delete;
  BaseTracker& operator=(const BaseTracker&) = delete;

  // The tracker handles events once this has completed.
  virtual async::CompletionSource<bool>& TrackerReady() = 0;
  // None: no such filter.
  virtual const std::set<std::type_index>* IgnoreEvents() const { return nullptr; }
  virtual const std::set<std::string, std::less<>>* IncludeEvents() const { return nullptr; }
  virtual const std::map<std::string, std::string, std::less<>>* CustomEventKeys() const {
    return nullptr;
  }
  // Record types handed to a handler of their own instead of being named and sent.
  virtual const EventDelegates* CustomEventDelegates() const = 0;
  virtual void OnChangedProps(const AnalyticParams& changedProps) = 0;
  // `data` is none only for a custom event without properties.
  virtual void OnEvent(std::string_view name, const AnalyticParams* data) = 0;
  virtual async::Task<bool> TrackerSetup() = 0;
  virtual void SetUserId(std::string_view userId) = 0;

  void EventTracked(const EventTrackedSignal& trackedData);
  std::string GetCorrectName(std::string_view rawName) const;
  // The record's declared fields, its own first, then its bases', each under its corrected
  // name. False, logged, when two fields come to one name or the class has no declaration.
  bool ConvertObjectToDic(const IEvent& obj, AnalyticParams& data) const;

 protected:
  // Called by the derived constructor, once TrackerSetup can run.
  void Init();

  AnalyticConfig& analyticConfig;

 private:
  // GetCorrectName of a class or field name, kept while no name is replaced (the snake case
  // of one name never changes).
  const std::string& CorrectNameOf(const void* key, std::string_view rawName) const;

  Subscription eventTracked_;
  Subscription userIdSet_;
  AnalyticParams data_;
  mutable std::map<const void*, std::string> names_;
  mutable std::string replaced_;
};
ZORREL_REFLECT_CLASS(BaseTracker, (reflect::Abstract))

}  // namespace zorrel::services
