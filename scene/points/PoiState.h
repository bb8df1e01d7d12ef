// How far a purchasable point of the world has come: hidden, shown locked, open for payment, or
// bought. A state only moves forward; saved games hold the numbers, and a saved state outside
// them makes the document unreadable rather than a point in no state.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/reflect/Reflect.h"
#include "platform/rx/ReactiveProperty.h"

namespace zorrel::scene {

enum class PoiState { Disabled = 0, Locked = 1, Unlocked = 2, Opened = 3 };
ZORREL_REFLECT_ENUM(PoiState, Disabled, Locked, Unlocked, Opened)

// The observable state of a saved record. It knows whether a state was ever given: a record
// made in code, or read from a save without one, has none (and reads as Disabled) until its
// point is initialised, which picks one from the table row.
class PoiStateProperty {
 public:
  using Observer = rx::ReactiveProperty<PoiState>::Observer;

  const PoiState& Value() const { return property_.Value(); }
  bool HasValue() const { return hasValue_; }
  // Gives the state (an equal value tells nobody, but still counts as given).
  void SetValue(PoiState state) {
    hasValue_ = true;
    property_.SetValue(state);
  }
  void SetValueAndForceNotify(PoiState state) {
    hasValue_ = true;
    property_.SetValueAndForceNotify(state);
  }
  Subscription Subscribe(Observer observer) const {
    return property_.Subscribe(std::move(observer));
  }
  bool HasObservers() const { return property_.HasObservers(); }
  rx::Observable<PoiState> AsObservable() const { return property_.AsObservable(); }

 private:
  rx::ReactiveProperty<PoiState> property_{PoiState::Disabled};
  bool hasValue_ = false;
};

}  // namespace zorrel::scene

namespace zorrel::reflect {

// Saved as {"Value": n, "HasValue": true}, n from 0 to 3, as every saved holder is. A missing
// or null state leaves the record without one.
template <>
struct ValueTraits<scene::PoiStateProperty> : CustomValue<scene::PoiStateProperty> {
  static constexpr serial::ConverterMember kMembers[] = {
      {"Value", &ValueTypeOf<scene::PoiState>,
       [](const void* self) -> const void* {
         return &static_cast<const scene::PoiStateProperty*>(self)->Value();
       }},
      serial::kHasValueMember,
  };
  static ValueType Make() {
    serial::AddConverter<scene::PoiStateProperty>(
        [](const serial::Json& json, scene::PoiStateProperty& property,
           serial::ReadContext& context) {
          if (json.is_null())
            return;
          const serial::Json& held = ReactiveHeld(json, context, "state");
          context.PushMember("Value");
          if (!held.is_number_integer())
            context.Fail("a saved state is not an integer: " + held.dump());
          const std::int64_t value = held.get<std::int64_t>();
          if (value < 0 || value > 3)
            context.Fail("a saved state is outside 0 to 3: " + held.dump());
          context.Pop();
          property.SetValue(static_cast<scene::PoiState>(value));
        },
        kMembers);
    return CustomValue<scene::PoiStateProperty>::Make("scene.PoiStateProperty",
                                                      &ValueTypeOf<scene::PoiState>);
  }
};

}  // namespace zorrel::reflect
