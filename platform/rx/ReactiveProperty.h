// A value that tells who watches it: a subscriber gets the current value at once, then each
// change. Setting an equal value tells nobody (SetValueAndForceNotify tells everyone anyway).
// Saved records hold their observable fields as these (a point's state, an item's opened flag),
// written as {"Value": v, "HasValue": true}; a reader takes "Value" and ignores the rest.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Event.h"
#include "platform/reflect/ValueType.h"
#include "platform/rx/Observable.h"
#include "platform/serial/Json.h"

namespace zorrel::rx {

template <class T>
class ReactiveProperty {
  struct State {
    T value;
    Event<const T&> changed;
  };

 public:
  using Observer = typename Observable<T>::Observer;

  ReactiveProperty() : state_(std::make_shared<State>(State{T{}, {}})) {}
  explicit ReactiveProperty(T value)
      : state_(std::make_shared<State>(State{std::move(value), {}})) {}
  // A copy holds the same value and has no subscribers of its own.
  ReactiveProperty(const ReactiveProperty& other) : ReactiveProperty(other.Value()) {}
  ReactiveProperty& operator=(const ReactiveProperty& other) {
    SetValue(other.Value());
    return *this;
  }
  ReactiveProperty(ReactiveProperty&&) noexcept = default;
  ReactiveProperty& operator=(ReactiveProperty&&) noexcept = default;

  const T& Value() const { return state_->value; }
  // Stores `value` and tells the subscribers, unless it equals the value held.
  void SetValue(T value) {
    if constexpr (std::equality_comparable<T>) {
      if (state_->value == value)
        return;
    }
    SetValueAndForceNotify(std::move(value));
  }
  void SetValueAndForceNotify(T value) {
    auto state = state_;  // a subscriber may destroy the property's owner
    state->value = std::move(value);
    state->changed.Invoke(state->value);
  }

  // Calls `observer` with the current value at once, then with each change.
  Subscription Subscribe(Observer observer) const {
    observer(state_->value);
    return state_->changed.Subscribe(std::move(observer));
  }
  bool HasObservers() const { return state_->changed.HasSubscribers(); }

  // The current value and every change as a stream; it stops once the property is gone.
  Observable<T> AsObservable() const {
    return Observable<T>([weak = std::weak_ptr<State>(state_)](Observer observer) -> Subscription {
      auto state = weak.lock();
      if (!state)
        return {};
      observer(state->value);
      return state->changed.Subscribe(std::move(observer));
    });
  }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace zorrel::rx

namespace zorrel::reflect {

// A reactive field of a saved record, saved as {"Value": v, "HasValue": true}.
template <class T>
inline constexpr serial::ConverterMember kReactiveMembers[] = {
    {"Value", &ValueTypeOf<T>,
     [](const void* self) -> const void* {
       return &static_cast<const rx::ReactiveProperty<T>*>(self)->Value();
     }},
    serial::kHasValueMember,
};

// The held value of a saved reactive field: the "Value" of its object, or the value itself
// where it was saved bare. `what` names the field in the failure.
inline const serial::Json& ReactiveHeld(const serial::Json& json, serial::ReadContext& context,
                                        std::string_view what) {
  if (!json.is_object())
    return json;
  auto it = json.find("Value");
  if (it == json.end())
    context.Fail("a saved " + std::string(what) + " has no \"Value\"");
  return *it;
}

// Described as a custom value whose converter (registered with the description) writes the held
// value the way the saved games have it.
template <class T>
struct ValueTraits<rx::ReactiveProperty<T>> : CustomValue<rx::ReactiveProperty<T>> {
  static ValueType Make() {
    serial::AddConverter<rx::ReactiveProperty<T>>(
        [](const serial::Json& json, rx::ReactiveProperty<T>& property,
           serial::ReadContext& context) {
          if (json.is_null())
            return;
          const serial::Json& held = ReactiveHeld(json, context, "reactive value");
          T value = property.Value();
          context.PushMember("Value");
          serial::ReadValue(held, ValueTypeOf<T>(), &value, context);
          context.Pop();
          property.SetValue(std::move(value));
        },
        kReactiveMembers<T>);
    return CustomValue<rx::ReactiveProperty<T>>::Make("rx.ReactiveProperty", &ValueTypeOf<T>);
  }
};

}  // namespace zorrel::reflect
