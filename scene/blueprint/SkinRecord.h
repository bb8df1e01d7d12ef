// The "PlayerSkin" table: the looks the player can wear, each with its icon, model and effect.
#pragma once

#include <string>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"
#include "scene/blueprint/EffectRecord.h"

namespace zorrel::scene {

struct SkinRecord {
  std::string Id;
  std::string Title;
  std::string Description;
  std::string Avatar;
  std::string ModelAssetPath;
  bool IsDefault = false;
  EffectRecord Effect;
};
ZORREL_REFLECT_CLASS(SkinRecord, (data::CsvHeaderKeyAttribute{"Id"}), Id, Title, Description,
                     Avatar, ModelAssetPath, IsDefault, (Effect, data::NestedBlueprintAttribute{}))

struct PlayerSkinBlueprint : data::GenericBlueprintReaderByRow<std::string, SkinRecord> {};
ZORREL_REFLECT_CLASS(PlayerSkinBlueprint, (reflect::Interfaces<data::IGenericBlueprintReader>,
                                           data::BlueprintReaderAttribute{"PlayerSkin"}))

}  // namespace zorrel::scene
