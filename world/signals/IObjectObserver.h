// The actor's own signal bus, as its components see it: subscribe to a record type with or
// without payload, dispatch a record or a bare signal. Every subscribe returns a handle; the
// brain rebuilds its tables at each life, after which older handles do nothing.
//
// Precedence: a dispatch with a record reaches the payload callbacks of its run-time type when
// that type has a payload list (even an emptied one), else the no-payload callbacks; a dispatch
// without a record reaches the no-payload callbacks when that list exists, else the payload
// callbacks, which then get a default record in place of none.
#pragma once

#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "platform/engine/Subscription.h"
#include "world/signals/ICommandSignal.h"

namespace zorrel::world {

class IObjectObserver {
 public:
  virtual ~IObjectObserver() = default;

  // The callback is kept as given inside the erased one, so a small lambda (`this` and a field
  // or two) subscribes with no allocation of its own.
  template <class T, class F>
  requires std::is_base_of_v<ICommandSignal, T> && std::is_invocable_v<F&, T&> Subscription
  Subscribe(F callback) {
    return SubscribePayload(typeid(T),
                            [callback = std::move(callback)](ICommandSignal& signal) mutable {
                              callback(static_cast<T&>(signal));
                            });
  }
  template <class T>
  requires std::is_base_of_v<ICommandSignal, T> Subscription
  Subscribe(std::function<void()> callback) {
    return SubscribePlain(typeid(T), std::move(callback));
  }
  template <class T>
  requires std::is_base_of_v<ICommandSignal, T>
  void Dispatch(T& record) { DispatchRecord(typeid(record), record); }
  template <class T>
  requires std::is_base_of_v<ICommandSignal, T>
  void Dispatch(T&& record) { DispatchRecord(typeid(record), record); }
  template <class T>
  requires std::is_base_of_v<ICommandSignal, T>
  void Dispatch() {
    if (!DispatchPlain(typeid(T))) {
      T none{};
      DispatchRecord(typeid(T), none);
    }
  }

 protected:
  virtual Subscription SubscribePayload(std::type_index type,
                                        std::function<void(ICommandSignal&)> callback) = 0;
  virtual Subscription SubscribePlain(std::type_index type, std::function<void()> callback) = 0;
  // Reaches the payload list of `type`, or else its no-payload list.
  virtual void DispatchRecord(std::type_index type, ICommandSignal& record) = 0;
  // Reaches the no-payload list of `type` and answers true; false when that list does not exist
  // (the caller then tries the payload list).
  virtual bool DispatchPlain(std::type_index type) = 0;
};

}  // namespace zorrel::world
