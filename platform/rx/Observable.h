// A stream of values that anyone can subscribe to: a subject the game pushes into, a reactive
// property, a timer on engine time, or one of these reshaped by an operator (Where, Select,
// Skip, First, DistinctUntilChanged, Merge). Every subscribe returns a Subscription; dropping it
// stops the values. Each operator keeps its per-subscription state in one shared block, so a
// value passing through allocates nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Subscription.h"

namespace zorrel::rx {

template <class T>
class Observable {
 public:
  using Observer = std::function<void(const T&)>;
  using SubscribeFn = std::function<Subscription(Observer)>;

  Observable() = default;  // an observable that never emits
  explicit Observable(SubscribeFn subscribe)
      : subscribe_(std::make_shared<const SubscribeFn>(std::move(subscribe))) {}

  Subscription Subscribe(Observer observer) const {
    if (!subscribe_)
      return {};
    return (*subscribe_)(std::move(observer));
  }

  // Only the values for which `predicate` holds.
  template <class Predicate>
  Observable<T> Where(Predicate predicate) const {
    return Lift<T>(std::move(predicate), [](Predicate& holds, const T& value, const auto& down) {
      if (holds(value))
        down(value);
    });
  }

  // Each value turned into another by `selector`.
  template <class Selector>
  auto Select(Selector selector) const {
    using U = std::decay_t<std::invoke_result_t<Selector&, const T&>>;
    return Lift<U>(std::move(selector),
                   [](Selector& select, const T& value, const auto& down) { down(select(value)); });
  }

  // Drops the first `count` values of each subscription (Skip(1) on a reactive property: only
  // the changes, not the current value).
  Observable<T> Skip(int count) const {
    return Lift<T>(count, [](int& remaining, const T& value, const auto& down) {
      if (remaining > 0) {
        --remaining;
        return;
      }
      down(value);
    });
  }

  // The first value (for which `predicate` holds), then the subscription ends by itself.
  Observable<T> First() const {
    return First([](const T&) { return true; });
  }
  template <class Predicate>
  Observable<T> First(Predicate predicate) const {
    struct State {
      Predicate predicate;
      Observer down;
      Subscription upstream;
      bool done = false;
    };
    return Observable<T>([source = *this, predicate](Observer down) {
      auto state = std::make_shared<State>(State{predicate, std::move(down), {}, false});
      Subscription upstream = source.Subscribe([state](const T& value) {
        if (state->done || !state->predicate(value))
          return;
        state->done = true;
        Observer down = std::move(state->down);
        state->upstream.Reset();
        down(value);
      });
      if (state->done)
        return Subscription();  // the value came during the subscribe
      state->upstream = std::move(upstream);
      return Subscription([state] { state->upstream.Reset(); });
    });
  }

  // Drops a value equal to the one before it.
  Observable<T> DistinctUntilChanged() const {
    return Lift<T>(std::optional<T>(),
                   [](std::optional<T>& last, const T& value, const auto& down) {
                     if (last && *last == value)
                       return;
                     last = value;
                     down(value);
                   });
  }

  // The values of all the sources, as each emits them.
  static Observable<T> Merge(std::vector<Observable<T>> sources) {
    return Observable<T>([sources = std::move(sources)](Observer down) {
      auto shared = std::make_shared<Observer>(std::move(down));
      auto subscriptions = std::make_shared<std::vector<Subscription>>();
      subscriptions->reserve(sources.size());
      for (const auto& source : sources) {
        subscriptions->push_back(source.Subscribe([shared](const T& value) { (*shared)(value); }));
      }
      return Subscription([subscriptions] { subscriptions->clear(); });
    });
  }
  Observable<T> Merge(const Observable<T>& other) const { return Merge({*this, other}); }

 private:
  // An operator: each subscription gets its own copy of `state` and passes each value through
  // `step(state, value, downstream)`.
  template <class U, class S, class Step>
  Observable<U> Lift(S state, Step step) const {
    using Down = typename Observable<U>::Observer;
    struct Shared {
      S state;
      Step step;
      Down down;
    };
    return Observable<U>([source = *this, state = std::move(state), step](Down down) {
      auto shared = std::make_shared<Shared>(Shared{state, step, std::move(down)});
      return source.Subscribe(
          [shared](const T& value) { shared->step(shared->state, value, shared->down); });
    });
  }

  std::shared_ptr<const SubscribeFn> subscribe_;
};

template <class T, class... More>
requires(std::is_same_v<Observable<T>, More>&&...) Observable<T> Merge(const Observable<T>& first,
                                                                       const More&... more) {
  return Observable<T>::Merge({first, more...});
}

}  // namespace zorrel::rx
