// The "Resource" table: one row per currency the wallet can hold, with the icon, the 3D item and
// the particles the rewards show for it, its starting balance and whether the HUD shows it.
#pragma once

#include <string>
#include <vector>

#include "data/blueprint/BlueprintAttributes.h"
#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::economy {

// When the currency HUD shows a currency's panel.
enum class HiddenType : int { None = 0, Zero = 1, Hidden = 2 };
ZORREL_REFLECT_ENUM(HiddenType, None, Zero, Hidden)

struct ResourceRecord {
  std::string Id;
  std::string Name;
  std::string Icon;
  std::string Model;
  std::string Description;
  // Gets a balance at load even with a zero default, and always has a HUD panel.
  bool IsDefault = false;
  int DefaultValue = 0;
  HiddenType IsHidden = HiddenType::None;
  std::vector<std::string> Categories;
  std::string PurchaseParticlePrefab;
};
ZORREL_REFLECT(ResourceRecord, Id, Name, Icon, Model, Description, IsDefault, DefaultValue,
               IsHidden, Categories, PurchaseParticlePrefab)

struct ResourceBlueprint : data::GenericBlueprintReaderByRow<std::string, ResourceRecord> {};
ZORREL_REFLECT_CLASS(ResourceBlueprint, (reflect::Interfaces<data::IGenericBlueprintReader>,
                                         data::BlueprintReaderAttribute{"Resource"},
                                         data::CsvHeaderKeyAttribute{"Id"}))

}  // namespace zorrel::economy
