// The saved balances of the player, kept across runs under "LD-WalletData":
// {"Balances":{"Coin":{"Id":"Coin","Value":50}}}.
#pragma once

#include <map>
#include <string>

#include "core/records/LocalData.h"
#include "economy/wallet/Currency.h"
#include "platform/reflect/Reflect.h"
#include "platform/serial/Json.h"

namespace zorrel::economy {

class WalletData final : public core::ILocalData, public core::IUserData {
 public:
  std::map<std::string, Currency> Balances;
};
ZORREL_REFLECT_CLASS(WalletData, (reflect::Interfaces<core::ILocalData, core::IUserData>), Balances)

namespace detail {
// A stored balance as {"Id","Value"}. Reading never fails on the value: one below 0 reads as 0,
// one past the 32-bit range as the largest 32-bit value, one that is no number as 0, each with a
// message naming the balance.
void ReadCurrency(const serial::Json& json, Currency& currency, serial::ReadContext& context);
// Its members, for the writers to lay out in place: a save of the wallet builds no document.
struct CurrencyMembers {
  static const void* Id(const void* currency) {
    return &static_cast<const Currency*>(currency)->id_;
  }
  static const void* Value(const void* currency) {
    return &static_cast<const Currency*>(currency)->value_;
  }
};
inline constexpr serial::ConverterMember kCurrencyMembers[] = {
    {"Id", &reflect::ValueTypeOf<std::string>, &CurrencyMembers::Id},
    {"Value", &reflect::ValueTypeOf<int>, &CurrencyMembers::Value},
};
}  // namespace detail

}  // namespace zorrel::economy

namespace zorrel::reflect {

template <>
struct ValueTraits<economy::Currency> : CustomValue<economy::Currency> {
  static ValueType Make() {
    serial::AddConverter<economy::Currency>(&economy::detail::ReadCurrency,
                                            economy::detail::kCurrencyMembers);
    return CustomValue<economy::Currency>::Make();
  }
};

}  // namespace zorrel::reflect
