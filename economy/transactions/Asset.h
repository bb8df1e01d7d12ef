// One granted good (so many coins, items, a booster, a skin), and what a purchase pays out.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/Reflect.h"

namespace zorrel::economy {

// The asset types this folder serves; the store adds "Booster" and "PlayerSkin".
namespace AssetDefaultType {
inline constexpr const char* Currency = "Currency";
inline constexpr const char* Item = "Item";
}  // namespace AssetDefaultType

struct Asset {
  std::string AssetId;
  int Amount = 0;
  std::string AssetType;
};
ZORREL_REFLECT(Asset, AssetId, Amount, AssetType)

struct TransactionResult {
  std::vector<Asset> Assets;
};
ZORREL_REFLECT(TransactionResult, Assets)

}  // namespace zorrel::economy
