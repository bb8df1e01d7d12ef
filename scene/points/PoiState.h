// How far a purchasable point of the world has come: hidden, shown locked, open for payment, or
// bought. A state only moves forward; saved games hold the numbers, and a saved state outside
// them makes the document unreadable rather than a point in no state.
#pragma once

#include <cstdint>

#include "platform/reflect/Reflect.h"
#include "platform/rx/ReactiveProperty.h"

namespace zorrel::scene {

enum class PoiState { Disabled = 0, Locked = 1, Unlocked = 2, Opened = 3 };
ZORREL_REFLECT_ENUM(PoiState, Disabled, Locked, Unlocked, Opened)

}  // namespace zorrel::scene

namespace zorrel::reflect {

// The observable state of a saved point: {"Value": n, "HasValue": true}, n from 0 to 3.
template <>
struct ValueTraits<rx::ReactiveProperty<scene::PoiState>>
    : CustomValue<rx::ReactiveProperty<scene::PoiState>> {
  using Property = rx::ReactiveProperty<scene::PoiState>;
  static ValueType Make() {
    serial::AddConverter<Property>(
        [](const serial::Json& json, Property& property, serial::ReadContext& context) {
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
        kReactiveMembers<scene::PoiState>);
    return CustomValue<Property>::Make("scene.PoiStateProperty", &ValueTypeOf<scene::PoiState>);
  }
};

}  // namespace zorrel::reflect
