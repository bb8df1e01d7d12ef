// One cost of a purchase: how much of which asset, and how it is paid (currency, items or a
// rewarded video). Not the price row of the game tables that shares its short name.
#pragma once

#include <string>

#include "platform/reflect/Reflect.h"

namespace zorrel::economy {

enum class PaymentType : int { Currency = 0, Item = 1, Ads = 3 };
ZORREL_REFLECT_ENUM(PaymentType, Currency, Item, Ads)

// The name of a payment type as messages show it ("Currency").
inline const char* PaymentTypeName(PaymentType type) {
  switch (type) {
    case PaymentType::Currency:
      return "Currency";
    case PaymentType::Item:
      return "Item";
    case PaymentType::Ads:
      return "Ads";
  }
  return "Unknown";
}

// A nested row of the tables that sell things (key column "PaymentType").
struct CostRecord {
  std::string CostAssetId;
  float CostAmount = 0.0f;
  economy::PaymentType PaymentType = economy::PaymentType::Currency;
};
ZORREL_REFLECT_CLASS(CostRecord, (reflect::CsvHeaderKeyAttribute{"PaymentType"}), CostAssetId,
                     CostAmount, PaymentType)

}  // namespace zorrel::economy
