// Walking the values of an enumeration while leaving out the ones its type marks as excluded.
// An enumeration carries its exclusions by a function found next to it:
//
//   enum class Currency { None, Coins, Gems };
//   ZORREL_REFLECT_ENUM(Currency, None, Coins, Gems)
//   inline const EnumEnumerableExcludeAttribute& EnumEnumerableExclude(reflect::Tag<Currency>) {
//     static const EnumEnumerableExcludeAttribute exclude{"None"};
//     return exclude;
//   }
//
// Values are compared by name, so the enumeration needs its names declared.
#pragma once

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/collections/Sequence.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::core {

class EnumEnumerableExcludeAttribute {
 public:
  EnumEnumerableExcludeAttribute() = default;
  EnumEnumerableExcludeAttribute(std::initializer_list<std::string> names) : exclusions(names) {}

  // True when the value's name is among the exclusions.
  template <class TEnum>
  bool IsExcluded(TEnum value) const {
    const reflect::EnumInfo* info = reflect::ValueTypeOf<TEnum>().enumInfo();
    const auto* entry = info ? info->FindValue(static_cast<std::int64_t>(value)) : nullptr;
    return entry != nullptr && exclusions.contains(entry->name);
  }

  std::set<std::string, std::less<>> exclusions;
};

namespace detail {
template <class TEnum>
const EnumEnumerableExcludeAttribute* ExclusionsOf() {
  if constexpr (requires { EnumEnumerableExclude(reflect::Tag<TEnum>{}); }) {
    return &EnumEnumerableExclude(reflect::Tag<TEnum>{});
  } else {
    return nullptr;
  }
}
}  // namespace detail

namespace EnumEnumerableExtensions {

// The values of `enums` its enumeration does not exclude, in order. The selector is not used.
template <class Enums, class Selector = std::nullptr_t>
auto WithoutExclusions(Enums&& enums, Selector = nullptr) {
  using TEnum = ElementOf<Enums>;
  static_assert(std::is_enum_v<TEnum>);
  return core::detail::MakeLazy<TEnum>(
      std::forward<Enums>(enums),
      [](auto held, const EnumEnumerableExcludeAttribute* exclude) -> Generator<TEnum> {
        for (const TEnum value : *held) {
          if (exclude == nullptr || !exclude->IsExcluded(value))
            co_yield value;
        }
      },
      core::detail::ExclusionsOf<TEnum>());
}

// Calls the action on every value its enumeration does not exclude, in order.
template <class Enums, class Action>
void ForEachWithoutExclusions(const Enums& enums, Action executionPerItem) {
  for (const auto value : WithoutExclusions(enums))
    std::invoke(executionPerItem, value);
}

}  // namespace EnumEnumerableExtensions

}  // namespace zorrel::core
